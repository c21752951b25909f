#include "document/sliced_read.h"

#include "document/transfer_whole.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>
#include <vector>

namespace {

bool readSlice(FileAccess& files, FileAccess::Handle handle, std::uint8_t* into, std::size_t begin, std::size_t end)
{
    return transferWhole(end - begin, [&](std::size_t done, std::size_t left) {
        return files.readAt(handle, into + begin + done, left, begin + done);
    });
}

} // namespace

bool readSlices(FileAccess& files, FileAccess::Handle handle, std::uint8_t* into, std::size_t size)
{
    const FileAccess::ReadSplit split = files.readSplit();
    const std::size_t slices = std::clamp<std::size_t>(size / split.smallestSlice, 1, split.readers);
    const std::size_t sliceBytes = (size + slices - 1) / slices;

    std::atomic<bool> whole = true;
    const auto read = [&](std::size_t begin) {
        if (!readSlice(files, handle, into, begin, std::min(size, begin + sliceBytes)))
            whole = false;
    };
    {
        std::vector<std::jthread> readers;
        for (std::size_t begin = sliceBytes; begin < size; begin += sliceBytes) {
            try {
                readers.emplace_back(read, begin);
            } catch (const std::exception&) {
                // No thread to be had (the system's limit on them, or no memory
                // for one's stack or its place in the vector): this thread reads
                // the slice itself.
                read(begin);
            }
        }
        read(0);
    } // the readers are joined here
    return whole;
}
