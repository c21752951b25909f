#pragma once

#include <cstddef>
#include <cstdint>

// Repeats a read or a write until `size` bytes have moved. A call that moves
// nothing ends it: for a read, the file has shrunk since its size was taken.
template <typename Transfer>
bool transferWhole(std::size_t size, Transfer transfer)
{
    std::size_t done = 0;
    while (done < size) {
        const std::int64_t count = transfer(done, size - done);
        if (count <= 0 || static_cast<std::uint64_t>(count) > size - done)
            return false;
        done += static_cast<std::size_t>(count);
    }
    return true;
}
