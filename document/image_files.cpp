/*
 * Loads a whole file into memory and writes bytes out by way of a temporary file. A load opens the
 * file, asks its size, allocates, reads in slices and probes for one byte more; the first step to
 * fail decides the outcome, and no image is handed over. Both saves take one path: create the
 * replacement, write, flush and close it, and only then rename it over the target.
 */
#include "document/image_files.h"

#include "document/sliced_read.h"
#include "document/transfer_whole.h"

namespace {

// Closes the handle whichever way the operation ends.
class OpenFile {
public:
    OpenFile(FileAccess& files, FileAccess::Handle handle) : files_(files), handle_(handle) {}
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile()
    {
        if (open_)
            files_.close(handle_);
    }

    FileAccess::Handle handle() const { return handle_; }

    bool close()
    {
        // Cleared before the call, so the destructor does not close the handle again, even when
        // this close fails.
        open_ = false;
        return files_.close(handle_);
    }

private:
    FileAccess& files_;
    FileAccess::Handle handle_;
    bool open_ = true;
};

// Whether the file holds nothing behind the bytes its size promised. A file that
// has grown since, or whose size is not its length (as under /proc), would
// otherwise load cut short without a word. `spare` takes the byte a read finds.
bool endsAt(FileAccess& files, FileAccess::Handle handle, std::uint64_t size, std::uint8_t* spare)
{
    return files.readAt(handle, spare, 1, size) == 0;
}

LoadedImage failed(FileOutcome outcome)
{
    return {outcome, {}};
}

} // namespace

LoadedImage loadImage(const std::string& path, FileAccess& files)
{
    const auto handle = files.openForReading(path);
    if (!handle)
        return failed(FileOutcome::OpenFailed);
    OpenFile file(files, *handle);

    const auto size = files.sizeOf(file.handle());
    if (!size)
        return failed(FileOutcome::ReadFailed);
    // Compared at 64 bits, before the size is narrowed. At the limit, size and spare bytes add up
    // to exactly INT32_MAX.
    if (*size > static_cast<std::uint64_t>(LargestImageSize))
        return failed(FileOutcome::TooLarge);

    const auto imageSize = static_cast<std::int32_t>(*size);
    auto buffer = files.newBuffer(static_cast<std::size_t>(imageSize) + SpareBytes);
    if (!buffer)
        return failed(FileOutcome::OutOfMemory);
    const bool read = readSlices(files, file.handle(), buffer.get(), static_cast<std::size_t>(imageSize));
    if (!read || !endsAt(files, file.handle(), *size, buffer.get() + imageSize))
        return failed(FileOutcome::ReadFailed);
    // The probe above takes this byte as its target, so it is zeroed afterwards.
    buffer[static_cast<std::size_t>(imageSize)] = 0;

    return {FileOutcome::Done, FontImage{std::move(buffer), imageSize}};
}

FileOutcome saveImage(const FontImage& image, const std::string& path, FileAccess& files)
{
    return saveBytes(image.bytes(), path, files);
}

FileOutcome saveBytes(std::span<const std::uint8_t> bytes, const std::string& path, FileAccess& files)
{
    const auto replacement = files.createReplacement(path);
    if (!replacement)
        return FileOutcome::OpenFailed;

    OpenFile file(files, replacement->handle);
    const bool written = transferWhole(bytes.size(),
                                       [&](std::size_t done, std::size_t left) {
                                           return files.write(file.handle(), bytes.data() + done, left);
                                       }) &&
                         files.flush(file.handle());
    // Closed on failure too, and before the rename; a close that fails counts as a failed write.
    const bool closed = file.close();
    // The rename is tried only once the contents are written, flushed and closed. Whichever step
    // fails, the temporary file is removed.
    if (!written || !closed || !files.rename(replacement->temporaryPath, replacement->targetPath)) {
        files.remove(replacement->temporaryPath);
        return FileOutcome::WriteFailed;
    }
    return FileOutcome::Done;
}
