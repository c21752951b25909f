// A whole file's load into the image, from a file in the page cache, against
// the plainest load there is: malloc and a loop of read(). Each size is
// compared with the baseline of the same size. The memory each iteration took
// is given back outside the timed part, since unmapping 1 GiB (0.13 to 0.2 s
// here) takes about as long as the load itself.
#include "document/image_files.h"
#include "tests/support/temporary_folder.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <unistd.h>

namespace {

constexpr std::size_t Block = std::size_t{1} << 20;

// A file of `size` bytes, a whole number of blocks, written once for every
// benchmark of that size and on the disk by the time it is read; empty when the
// temporary folder has not the room for it.
std::string fileOf(std::size_t size)
{
    static const TemporaryFolder folder;
    static std::map<std::size_t, std::string> files;
    if (const auto found = files.find(size); found != files.end())
        return found->second;
    // Twice the room, so that the benchmark does not fill the disk.
    if (std::filesystem::space(folder.path("")).available < 2 * size)
        return {};
    const std::string path = folder.path(std::to_string(size) + ".bin");
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const auto block = patternBytes(Block);
    bool written = fd >= 0;
    for (std::size_t done = 0; written && done < size; done += Block)
        written = ::write(fd, block.data(), Block) == static_cast<ssize_t>(Block);
    // Written back now rather than in the middle of a measurement.
    written = written && ::fsync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    return files[size] = written ? path : std::string();
}

std::size_t sizeOf(const benchmark::State& state)
{
    return static_cast<std::size_t>(state.range(0));
}

bool readWhole(int fd, std::uint8_t* into, std::size_t size)
{
    for (std::size_t done = 0; done < size;) {
        const ssize_t got = ::read(fd, into + done, size - done);
        if (got <= 0)
            return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
}

void Baseline_MallocAndRead(benchmark::State& state)
{
    const std::string path = fileOf(sizeOf(state));
    if (path.empty())
        state.SkipWithError("no room for the file");
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        auto* const bytes = static_cast<std::uint8_t*>(std::malloc(sizeOf(state) + SpareBytes));
        const bool read = fd >= 0 && bytes != nullptr && readWhole(fd, bytes, sizeOf(state));
        ::close(fd);
        state.PauseTiming();
        std::free(bytes);
        state.ResumeTiming();
        if (!read) {
            state.SkipWithError("the file did not read");
            break;
        }
    }
}

void LoadImage(benchmark::State& state)
{
    const std::string path = fileOf(sizeOf(state));
    if (path.empty())
        state.SkipWithError("no room for the file");
    for (auto _ : state) {
        LoadedImage loaded = loadImage(path, systemFiles());
        const FileOutcome outcome = loaded.outcome;
        state.PauseTiming();
        loaded.image.data.reset();
        state.ResumeTiming();
        if (outcome != FileOutcome::Done) {
            state.SkipWithError("the file did not load");
            break;
        }
    }
}

// The machine is shared: the median of five repetitions stands for each.
void sizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(1 << 20)->Arg(64 << 20)->Arg(1 << 30);
    benchmark->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
}

BENCHMARK(Baseline_MallocAndRead)->Apply(sizes);
BENCHMARK(LoadImage)->Apply(sizes);

} // namespace
