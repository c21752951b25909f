#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

struct FreeFileBuffer {
    void operator()(std::uint8_t* bytes) const;
};

// Room for a whole file's bytes, taken from and given back to the C library's
// aligned allocation.
using FileBuffer = std::unique_ptr<std::uint8_t[], FreeFileBuffer>;

// Room for `size` bytes, left as it comes; null when there is not the memory for
// it. Buffers of 2 MiB and more start on a huge page's boundary, where a system
// that backs memory with huge pages unasked can back all of them; smaller ones
// start on a cache line. Huge pages are not asked for: on a virtual machine
// whose host takes freed memory back, they slow a program's first large load.
FileBuffer allocateFileBuffer(std::size_t size);
