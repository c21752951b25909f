// Many loads of different images, each replacing the last, leave the memory
// where the first left it: the old image goes each time. These tests run in a
// program of their own, where AddressSanitizer hands freed memory back at once
// rather than holding it in quarantine, so that the resident set shows what the
// program still holds; they run in a build without the sanitizers too, where
// the C library's allocator would keep freed images in its heap.
#include "document/image_files.h"
#include "tests/support/main_window_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <utility>
#ifdef _WIN32
#include <windows.h>

#include <psapi.h> // after windows.h, which it needs
#endif

// The quarantine is off however the program is started; the rest is what the
// test suite sets for every program.
#if defined(__SANITIZE_ADDRESS__)
extern "C" __attribute__((used, visibility("default"), no_sanitize_address)) const char* __asan_default_options()
{
    return "quarantine_size_mb=0:detect_leaks=1:abort_on_error=1";
}
#endif

namespace {

// The resident set, in kilobytes: Windows calls it the working set.
long residentKb()
{
#ifdef _WIN32
    PROCESS_MEMORY_COUNTERS counters{};
    if (!::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters))
        ADD_FAILURE() << "no working set";
    return static_cast<long>(counters.WorkingSetSize / 1024);
#else
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmRSS:"))
            return std::stol(line.substr(6));
    ADD_FAILURE() << "no VmRSS in /proc/self/status";
    return 0;
#endif
}

// Images of about 1 MiB for the thousand loads. Four images' worth: they would
// pass it only if fewer than one in 250 of their images stayed behind. What grows
// besides is the allocator's own bookkeeping (well under 1 MB over a thousand
// loads).
constexpr std::size_t ImageBytes = 1 << 20;
constexpr long GrowthLimitKb = static_cast<long>(4 * ImageBytes / 1024);

// A load through the window grows the set by what is the same whatever the
// image's size: the caches Qt keeps for the file dialog's painting (about
// 1.5 MB over fifty loads), and under Wine its heap's steps of a megabyte each
// (1.5 to 8.5 MB over fifty, with images of 1 MiB and of 4 MiB alike). Images of
// 4 MiB set what stays apart from that: three images' worth fails where three
// of the fifty loads keep their images.
constexpr std::size_t WindowImageBytes = 4 << 20;
constexpr long WindowGrowthLimitKb = static_cast<long>(3 * WindowImageBytes / 1024);

// Images of the size given, each one byte longer than the last and with other
// contents: windows onto one long random run, each starting further on.
class Images {
public:
    Images(int count, std::size_t bytes)
        : bytes_(bytes), run_(patternBytes(bytes + 38 * static_cast<std::size_t>(count), 5))
    {
    }

    std::span<const std::uint8_t> nth(int n) const
    {
        const auto index = static_cast<std::size_t>(n);
        return {run_.data() + 37 * index, bytes_ + index};
    }

private:
    std::size_t bytes_;
    std::vector<std::uint8_t> run_;
};

// Writes each image just before `load` takes it and removes it after, so the
// disk holds no more than one; returns how much the resident set grew between
// the first load and the last.
template <typename Load>
long growthOver(int count, std::size_t imageBytes, const TemporaryFolder& folder, Load load)
{
    const Images images(count, imageBytes);
    long afterFirst = 0;
    for (int n = 0; n < count; ++n) {
        const auto bytes = images.nth(n);
        const std::string path = folder.write("image-" + std::to_string(n) + ".bin", bytes);
        const std::span<const std::uint8_t> loaded = load(path);
        std::filesystem::remove(path);
        if (!std::ranges::equal(loaded, bytes)) {
            ADD_FAILURE() << "load " << n << " did not show its file";
            return 0;
        }
        if (n == 0)
            afterFirst = residentKb();
    }
    return residentKb() - afterFirst;
}

TEST(RepeatedLoads, AThousandImagesLeaveTheMemoryWhereTheFirstLeftIt)
{
    TemporaryFolder folder;
    FontImage image;
    const long growth = growthOver(1000, ImageBytes, folder, [&](const std::string& path) {
        LoadedImage loaded = loadImage(path, systemFiles());
        EXPECT_EQ(loaded.outcome, FileOutcome::Done);
        image = std::move(loaded.image);
        return std::as_const(image).bytes();
    });
    EXPECT_LT(growth, GrowthLimitKb);
}

// A window load takes about 40 ms here, most of it in the file dialog, so the
// window gets fewer of them.
TEST_F(MainWindowTest, FiftyLoadsLeaveTheMemoryWhereTheFirstLeftIt)
{
    const long growth = growthOver(50, WindowImageBytes, folder, [&](const std::string& path) {
        load(path);
        return std::as_const(form->editor().image()).bytes();
    });
    EXPECT_LT(growth, WindowGrowthLimitKb);
}

} // namespace
