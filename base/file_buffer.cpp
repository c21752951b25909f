#include "base/file_buffer.h"

namespace {

constexpr std::size_t HugePageBytes = std::size_t{2} << 20;
constexpr std::size_t CacheLineBytes = 64;

} // namespace

FileBuffer allocateFileBuffer(std::size_t size)
{
    void* bytes = nullptr;
    // A buffer that starts a few bytes into a page, as new[] places it, makes
    // the kernel's copy into it slower.
    if (::posix_memalign(&bytes, size >= HugePageBytes ? HugePageBytes : CacheLineBytes, size) != 0)
        return nullptr;
    return FileBuffer(static_cast<std::uint8_t*>(bytes));
}
