// The font finder over a 64 MiB firmware-like image with four fonts in it,
// against sha256sum reading the same file: the ratio of their times, and the
// scan's peak memory above the image.
#include "glyphs/font_finder.h"
#include "tests/support/font_images.h"
#include "tests/support/temporary_folder.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

constexpr std::size_t ImageSize = std::size_t{64} << 20;

struct BenchImage {
    BenchImage();

    TemporaryFolder folder;
    HiddenFonts hidden;
    std::string file;
};

BenchImage::BenchImage()
{
    const auto layout = [](const char* text) { return *parseGlyphLayout(text).layout; };
    hidden = imageWithFonts(ImageSize,
                            {{consoleFont("Lat15-Terminus16"), layout("width=8,height=16,unit=8")},
                             {consoleFont("Lat15-VGA8"), layout("width=8,height=8,pages")},
                             {consoleFont("Lat15-Terminus24x12"), layout("width=12,height=24,unit=8,bits=lsb")},
                             {consoleFont("Lat15-Terminus12x6"), layout("width=6,height=12,pages,bits=msb")}},
                            64);
    file = folder.write("image.bin", hidden.bytes);
}

const BenchImage& image()
{
    static const BenchImage made;
    return made;
}

void Baseline_Sha256sum(benchmark::State& state)
{
    const std::string command = "sha256sum '" + image().file + "' > /dev/null";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("sha256sum failed");
            break;
        }
}

// The resident set's peak, in bytes, from the kernel's count for this process.
std::int64_t residentPeak()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stoll(line.substr(6)) * 1024;
    return 0;
}

void FindFonts(benchmark::State& state)
{
    const auto& bytes = image().hidden.bytes;
    std::int64_t above = 0;
    for (auto _ : state) {
        // Starting the peak afresh at what is resident now, the image with it.
        std::ofstream("/proc/self/clear_refs") << "5";
        const std::int64_t before = residentPeak();
        benchmark::DoNotOptimize(findFonts(bytes));
        above = std::max(above, residentPeak() - before);
    }
    state.counters["peak_MiB_above_image"] = static_cast<double>(above) / (1 << 20);
    state.counters["peak_share_of_image"] = static_cast<double>(above) / static_cast<double>(ImageSize);
}

} // namespace

BENCHMARK(Baseline_Sha256sum)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(FindFonts)->Unit(benchmark::kMillisecond)->UseRealTime();
