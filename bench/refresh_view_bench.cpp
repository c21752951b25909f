// The cost of filling the view at one offset, against writing the same number of
// ready-made texts into the same grid.
#include "tests/support/memory_grid.h"
#include "tests/support/temporary_folder.h"
#include "view/grid_view.h"

#include <benchmark/benchmark.h>

namespace {

void Baseline_WriteReadyTexts(benchmark::State& state)
{
    MemoryGrid grid;
    const std::string text = "0";
    for (auto _ : state) {
        for (int row = 1; row < GridLayout::RowCount; ++row)
            for (int col = 0; col < GridLayout::ColCount; ++col)
                if (col != 5 && col != 14 && col != 23 && col != 32)
                    grid.SetCells(col, row, text);
        benchmark::DoNotOptimize(grid.texts);
    }
}
BENCHMARK(Baseline_WriteReadyTexts);

void RefreshView_OneOffset(benchmark::State& state)
{
    MemoryGrid grid;
    grid.keepRepaints = false;
    const auto image = patternBytes(64 * 1024);
    std::int32_t offset = 0;
    for (auto _ : state) {
        RefreshView(grid, image, offset);
        offset = (offset + 8) % (64 * 1024 - 120);
    }
}
BENCHMARK(RefreshView_OneOffset);

} // namespace
