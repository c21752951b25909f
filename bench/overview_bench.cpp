// The overview of a 1 GiB image as the strip builds it, 12 × 1000 pixels on a
// thread of its own, against one plain pass over the same bytes: their sum.
// Beside it the count of set bits alone, on one thread and split over every
// core, and the recount after a flip.
#include "tests/support/held_bytes.h"
#include "tests/support/temporary_folder.h"
#include "view/image_overview.h"
#include "view/set_bits.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <future>
#include <memory>
#include <numeric>
#include <thread>
#include <vector>

namespace {

constexpr std::size_t ImageSize = std::size_t{1} << 30;
constexpr std::size_t Columns = 12;
constexpr std::size_t Rows = 1000;

// Allocated and filled once for every benchmark.
const HeldBytes& image()
{
    static const HeldBytes held = [] {
        const std::vector<std::uint8_t> pattern = patternBytes(std::size_t{1} << 20);
        std::vector<std::uint8_t> bytes(ImageSize);
        for (std::size_t at = 0; at < ImageSize; at += pattern.size())
            std::copy(pattern.begin(), pattern.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
        return HeldBytes(std::move(bytes));
    }();
    return held;
}

void Baseline_SumOfTheBytes(benchmark::State& state)
{
    const auto bytes = image().bytes();
    for (auto _ : state)
        benchmark::DoNotOptimize(std::accumulate(bytes.begin(), bytes.end(), std::uint64_t{0}));
}

void BuildOverview(benchmark::State& state)
{
    ImageOverview overview(image());
    for (auto _ : state) {
        auto finished = std::make_shared<std::promise<OverviewCounts>>();
        auto counts = finished->get_future();
        overview.start(Columns, Rows, [finished](OverviewCounts built) { finished->set_value(std::move(built)); });
        if (!overview.take(counts.get())) {
            state.SkipWithError("the build's counts were not taken");
            break;
        }
    }
}

// How much more cores would gain: the image in as many parts as threads.
void CountSetBits(benchmark::State& state)
{
    const auto bytes = image().bytes();
    const auto threads = static_cast<std::size_t>(state.range(0));
    std::vector<std::uint64_t> counts(threads);
    for (auto _ : state) {
        std::vector<std::jthread> parts;
        const std::size_t part = bytes.size() / threads;
        for (std::size_t index = 0; index < threads; ++index)
            parts.emplace_back([&, index] { counts[index] = countSetBits(bytes.subspan(index * part, part)); });
        parts.clear();
        benchmark::DoNotOptimize(counts);
    }
}

void UpdateAfterAFlip(benchmark::State& state)
{
    ImageOverview overview(image());
    auto finished = std::make_shared<std::promise<OverviewCounts>>();
    auto counts = finished->get_future();
    overview.start(Columns, Rows, [finished](OverviewCounts built) { finished->set_value(std::move(built)); });
    overview.take(counts.get());
    std::size_t index = 0;
    for (auto _ : state) {
        overview.update(index, index + 1);
        index = (index + 4099 * 4099) % ImageSize;
    }
}

// The machine is shared: the median of five repetitions stands for each.
void timed(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
}

BENCHMARK(Baseline_SumOfTheBytes)->Apply(timed);
BENCHMARK(BuildOverview)->Apply(timed);
BENCHMARK(CountSetBits)->Arg(1)->Arg(static_cast<int>(std::max(1U, std::thread::hardware_concurrency())))->Apply(timed);
BENCHMARK(UpdateAfterAFlip)->Apply(timed);

} // namespace
