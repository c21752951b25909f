#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

// Gives a buffer's mapping back to the system; it knows the buffer's size, as
// POSIX's munmap needs it.
struct FreeFileBuffer {
    std::size_t size = 0;
    void operator()(std::uint8_t* bytes) const;
};

// Room for a whole file's bytes, in a mapping of its own: the C library would
// keep a mid-sized one in its heap once freed, and the program's memory would
// stay where its largest image took it.
using FileBuffer = std::unique_ptr<std::uint8_t[], FreeFileBuffer>;

// Room for `size` bytes, zeroed by the system; null when there is not the
// memory for it. Buffers start on a page, and on POSIX those of 2 MiB and more
// on a huge page's boundary, where a system that backs memory with huge pages
// unasked can back all of them. Huge pages are not asked for: on a virtual
// machine whose host takes freed memory back, they slow a program's first
// large load.
FileBuffer allocateFileBuffer(std::size_t size);
