// The cost of the texts a repaint of the whole view asks for at one offset,
// against copying the same number of ready-made texts.
#include "tests/support/temporary_folder.h"
#include "view/grid_layout.h"
#include "view/word_view.h"

#include <benchmark/benchmark.h>

#include <array>

namespace {

using Texts = std::array<CellText, GridLayout::ColCount * GridLayout::RowCount>;

void Baseline_CopyReadyTexts(benchmark::State& state)
{
    Texts texts;
    const CellText text("0");
    for (auto _ : state) {
        for (std::size_t cell = 0; cell < texts.size(); ++cell)
            texts[cell] = text;
        benchmark::DoNotOptimize(texts);
    }
}
BENCHMARK(Baseline_CopyReadyTexts);

void CellTexts_OneOffset(benchmark::State& state)
{
    Texts texts;
    const auto image = patternBytes(64 * 1024);
    std::int32_t offset = 0;
    for (auto _ : state) {
        for (int row = 0; row < GridLayout::RowCount; ++row)
            for (int col = 0; col < GridLayout::ColCount; ++col)
                texts[static_cast<std::size_t>(row * GridLayout::ColCount + col)] = cellText(image, offset, col, row);
        benchmark::DoNotOptimize(texts);
        offset = (offset + 8) % (64 * 1024 - 120);
    }
}
BENCHMARK(CellTexts_OneOffset);

} // namespace
