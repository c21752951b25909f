// A search of a 1 GiB image for a 4-byte pattern that is not in it, so that it
// reads every byte: forward, backward and with a wildcard, against glibc's
// memmem over the same bytes. The image is random bytes, which pass a scan's
// quick test of one byte as often as any data does.
#include "navigation/pattern_search.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

constexpr std::size_t ImageSize = std::size_t{1} << 30;
constexpr std::uint8_t Missing[] = {0xDE, 0xAD, 0xBE, 0xEF};

const std::vector<std::uint8_t>& image()
{
    static const std::vector<std::uint8_t> bytes = [] {
        std::vector<std::uint8_t> random(ImageSize);
        std::mt19937_64 generator(1);
        for (std::size_t at = 0; at < ImageSize; at += sizeof(std::uint64_t)) {
            const std::uint64_t word = generator();
            std::memcpy(random.data() + at, &word, sizeof(word));
        }
        // The pattern's first byte never stands before its third, so that
        // neither it nor the wildcard pattern is anywhere.
        for (std::size_t at = 0; at + 2 < ImageSize; ++at)
            if (random[at] == Missing[0] && random[at + 2] == Missing[2])
                random[at] = 0;
        return random;
    }();
    return bytes;
}

void BM_MemmemBaseline(benchmark::State& state)
{
    const auto& bytes = image();
    for (auto _ : state)
        benchmark::DoNotOptimize(memmem(bytes.data(), bytes.size(), Missing, sizeof(Missing)));
}

void search(benchmark::State& state, const char* text, bool forward)
{
    const auto& bytes = image();
    const BytePattern pattern = *BytePattern::parse(text).pattern;
    for (auto _ : state) {
        const auto match = forward ? findForward(bytes, pattern, 0) : findBackward(bytes, pattern, bytes.size());
        if (match)
            state.SkipWithError("the pattern was found");
        benchmark::DoNotOptimize(match);
    }
}

void BM_FindForward(benchmark::State& state)
{
    search(state, "DE AD BE EF", true);
}

void BM_FindBackward(benchmark::State& state)
{
    search(state, "DE AD BE EF", false);
}

void BM_FindForwardWithWildcard(benchmark::State& state)
{
    search(state, "DE ?? BE EF", true);
}

void BM_FindBackwardWithWildcard(benchmark::State& state)
{
    search(state, "DE ?? BE EF", false);
}

} // namespace

BENCHMARK(BM_MemmemBaseline)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_FindForward)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_FindBackward)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_FindForwardWithWildcard)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_FindBackwardWithWildcard)->Unit(benchmark::kMillisecond)->Repetitions(5);
