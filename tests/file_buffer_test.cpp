// The image's buffer: where it starts, and that all of it may be written.
#include "base/file_buffer.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

constexpr std::size_t PageBytes = 4096;
constexpr std::size_t HugePageBytes = std::size_t{2} << 20;

TEST(FileBuffer, StartsOnAPageAndFromTwoMebibytesOnAHugePage)
{
    const std::size_t sizes[] = {
        1, 121, PageBytes - 1, PageBytes + 1, HugePageBytes - 1, HugePageBytes, 3 * HugePageBytes + 5};
    for (const std::size_t size : sizes) {
        SCOPED_TRACE(size);
        const FileBuffer buffer = allocateFileBuffer(size);
        ASSERT_TRUE(buffer);
        const auto address = reinterpret_cast<std::uintptr_t>(buffer.get());
        EXPECT_EQ(address % PageBytes, 0u);
#ifndef _WIN32
        // Windows backs no memory with large pages unasked.
        if (size >= HugePageBytes) {
            EXPECT_EQ(address % HugePageBytes, 0u);
        }
#endif
        // Its last byte too is the program's to write.
        buffer[size - 1] = 1;
        EXPECT_EQ(buffer[size - 1], 1);
    }
}

} // namespace
