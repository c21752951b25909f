#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

struct FreeFileBuffer {
    void operator()(std::uint8_t* bytes) const { std::free(bytes); }
};

// Room for a whole file's bytes, taken from and given back to the C allocator.
using FileBuffer = std::unique_ptr<std::uint8_t[], FreeFileBuffer>;

// Room for `size` bytes, left as it comes; null when there is not the memory for
// it. Large buffers start on a huge page and ask to be backed by huge pages where
// the system has them, which makes both filling and freeing them several times
// faster; small ones start on a cache line.
FileBuffer allocateFileBuffer(std::size_t size);
