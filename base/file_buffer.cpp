#include "base/file_buffer.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>
#include <unistd.h>
#endif

void FreeFileBuffer::operator()(std::uint8_t* bytes) const
{
#ifdef _WIN32
    ::VirtualFree(bytes, 0, MEM_RELEASE);
#else
    ::munmap(bytes, size);
#endif
}

#ifdef _WIN32
// Windows places a mapping on its allocation granularity, 64 KiB, and backs
// none with large pages unasked.
FileBuffer allocateFileBuffer(std::size_t size)
{
    void* bytes = ::VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    return FileBuffer(static_cast<std::uint8_t*>(bytes), FreeFileBuffer{size});
}
#else
namespace {

constexpr std::size_t HugePageBytes = std::size_t{2} << 20;

std::size_t roundedUp(std::size_t bytes, std::size_t unit)
{
    return (bytes + unit - 1) / unit * unit;
}

} // namespace

FileBuffer allocateFileBuffer(std::size_t size)
{
    // A large buffer is mapped with a huge page's room to spare, and the pages
    // before its boundary and past the buffer's last page are given back.
    const auto pageBytes = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const std::size_t spare = size >= HugePageBytes ? HugePageBytes - pageBytes : 0;
    void* const mapping = ::mmap(nullptr, size + spare, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED)
        return nullptr;
    auto* const start = static_cast<std::uint8_t*>(mapping);
    const auto address = reinterpret_cast<std::uintptr_t>(start);
    const std::size_t head = spare == 0 ? 0 : roundedUp(address, HugePageBytes) - address;
    const std::size_t used = roundedUp(size, pageBytes);
    const std::size_t tail = roundedUp(size + spare, pageBytes) - head - used;
    if (head != 0)
        ::munmap(start, head);
    if (tail != 0)
        ::munmap(start + head + used, tail);
    return FileBuffer(start + head, FreeFileBuffer{size});
}
#endif
