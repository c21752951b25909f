#include "base/file_buffer.h"

#include <sys/mman.h>

namespace {

constexpr std::size_t HugePageBytes = std::size_t{2} << 20;
constexpr std::size_t CacheLineBytes = 64;

} // namespace

FileBuffer allocateFileBuffer(std::size_t size)
{
    const bool large = size >= HugePageBytes;
    void* bytes = nullptr;
    // A buffer that starts a few bytes into a page, as new[] places it, makes
    // the kernel's copy into it a third slower.
    if (::posix_memalign(&bytes, large ? HugePageBytes : CacheLineBytes, size) != 0)
        return nullptr;
    // Only advice: without huge pages the buffer is backed by small ones.
    if (large)
        ::madvise(bytes, size / HugePageBytes * HugePageBytes, MADV_HUGEPAGE);
    return FileBuffer(static_cast<std::uint8_t*>(bytes));
}
