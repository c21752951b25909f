#include "base/file_buffer.h"

#include <cstdlib>
#ifdef _WIN32
#include <malloc.h>
#endif

namespace {

constexpr std::size_t HugePageBytes = std::size_t{2} << 20;
constexpr std::size_t CacheLineBytes = 64;

} // namespace

// Windows's C library has no posix_memalign, and what its _aligned_malloc
// gives back only _aligned_free may release.
void FreeFileBuffer::operator()(std::uint8_t* bytes) const
{
#ifdef _WIN32
    ::_aligned_free(bytes);
#else
    std::free(bytes);
#endif
}

FileBuffer allocateFileBuffer(std::size_t size)
{
    // A buffer that starts a few bytes into a page, as new[] places it, makes
    // the kernel's copy into it slower.
    const std::size_t alignment = size >= HugePageBytes ? HugePageBytes : CacheLineBytes;
#ifdef _WIN32
    void* bytes = ::_aligned_malloc(size, alignment);
#else
    void* bytes = nullptr;
    if (::posix_memalign(&bytes, alignment, size) != 0)
        bytes = nullptr;
#endif
    return FileBuffer(static_cast<std::uint8_t*>(bytes));
}
