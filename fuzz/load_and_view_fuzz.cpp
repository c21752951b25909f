// Loads a file into the document and works on it as the main window does:
// offsets set through the offset range, the current cell moved anywhere, pixels
// flipped, the view refreshed. After every step the grid must show the image at
// the current offset. The input's last two bytes give the file's length and the
// file comes first; the steps are read from the back of what lies between.
#include "document/image_files.h"
#include "fuzz/memory_file.h"
#include "fuzz/require.h"
#include "navigation/offset_range.h"
#include "tests/support/memory_grid.h"
#include "view/grid_view.h"
#include "view/pixel_editor.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <vector>

using namespace GridLayout;

namespace {

enum class Step { Load, SetOffset, MoveCell, Flip, Refresh, kMaxValue = Refresh };

// The whole grid is checked after every step; longer sequences would slow the
// fuzzer down more than they reach.
constexpr int MaxSteps = 16;

// The main window's image, offset box and grid, wired as the window wires them.
struct Window {
    Window()
    {
        grid.keepRepaints = false;
        setUpGridHeader(grid);
        range.OnChange = [this] {
            if (gridEnabled)
                refresh();
        };
    }

    void refresh() { RefreshView(grid, image.bytes(), range.Offset()); }

    FontImage image;
    OffsetRange range;
    MemoryGrid grid;
    bool gridEnabled = false; // from the first load on
};

// The image byte and the bit a pixel cell of the data rows shows with the view
// at `offset`, worked out apart from the view's own layout code.
struct ShownBit {
    std::int64_t index;
    int bit;
};

std::optional<ShownBit> shownBit(int col, int row, std::int32_t offset)
{
    if (row < FirstDataRow || row >= RowCount || col < FirstPixelCol || col > LastPixelCol)
        return std::nullopt;
    const int group = (col - FirstPixelCol) / 9; // shows byte +3 first
    const int place = (col - FirstPixelCol) % 9; // the ninth column separates groups
    if (place == 8)
        return std::nullopt;
    return ShownBit{std::int64_t{offset} + 4 * (row - FirstDataRow) + 3 - group, 7 - place};
}

std::string hex(std::int64_t value, int digits)
{
    char text[17];
    std::snprintf(text, sizeof text, "%0*llX", digits, static_cast<unsigned long long>(value));
    return text;
}

// What cell (col, row) of the data rows shows of `image` from `offset`.
std::string expectedText(std::span<const std::uint8_t> image, std::int32_t offset, int col, int row)
{
    const auto size = static_cast<std::int64_t>(image.size());
    const std::int64_t rowStart = std::int64_t{offset} + 4 * (row - FirstDataRow);
    if (col == AddressCol)
        return rowStart < size ? hex(rowStart, 8) : "";
    if (col >= FirstHexCol && col < FirstHexCol + BytesPerRow) {
        const std::int64_t index = rowStart + col - FirstHexCol;
        return index < size ? hex(image[static_cast<std::size_t>(index)], 2) : "";
    }
    const auto shown = shownBit(col, row, offset);
    if (!shown || shown->index >= size)
        return "";
    return (image[static_cast<std::size_t>(shown->index)] >> shown->bit) & 1 ? "1" : "0";
}

void requireViewShowsImage(const Window& window)
{
    const double position = window.range.Position();
    require(position >= window.range.Min() && position <= window.range.Max() && position == std::floor(position));
    for (int col = 0; col < ColCount; ++col)
        for (int row = FirstDataRow; row < RowCount; ++row)
            require(window.grid.Cells(col, row) == expectedText(window.image.bytes(), window.range.Offset(), col, row));
}

std::vector<std::uint8_t> contents(const FontImage& image)
{
    return {image.bytes().begin(), image.bytes().end()};
}

// Reports the file's true length or one up to 4 KB off either way, and moves
// it in reads of any length.
void load(Window& window, std::span<const std::uint8_t> file, FuzzedDataProvider& input)
{
    const auto length = static_cast<std::int64_t>(file.size());
    const std::int64_t reportedSize =
        input.ConsumeBool() ? length : std::max<std::int64_t>(0, length + input.ConsumeIntegralInRange(-4096, 4096));
    MemoryFile files(file, static_cast<std::uint64_t>(reportedSize),
                     input.ConsumeIntegralInRange<std::size_t>(1, 5000));

    const auto* const bufferBefore = window.image.ImageData.get();
    const auto before = contents(window.image);
    const double position = window.range.Position();
    const double max = window.range.Max();
    const auto outcome = loadImage(window.image, "font.auc", files,
                                   [&](std::int32_t largestOffset) { window.range.SetMax(largestOffset); });

    if (reportedSize != length) {
        require(outcome == FileOutcome::ReadFailed);
        require(window.image.ImageData.get() == bufferBefore && contents(window.image) == before);
        require(window.range.Position() == position && window.range.Max() == max);
        return;
    }
    require(outcome == FileOutcome::Done);
    require(window.image.ImageSize == length && std::ranges::equal(window.image.bytes(), file));
    require(window.image.ImageData[file.size()] == 0);
    require(window.range.Max() == largestViewOffset(window.image.ImageSize));
    window.gridEnabled = true;
    window.refresh();
}

// Mostly halves near the image, which try the rounding; sometimes any value.
double anyPosition(FuzzedDataProvider& input)
{
    if (input.ConsumeBool())
        return input.ConsumeIntegral<std::int16_t>() / 2.0;
    return input.ConsumeFloatingPoint<double>();
}

// Mostly a column or row in or near the grid; sometimes any.
int anyCellIndex(FuzzedDataProvider& input)
{
    if (input.ConsumeBool())
        return input.ConsumeIntegralInRange(-2, ColCount + 2);
    return input.ConsumeIntegral<int>();
}

// Exactly the bit behind the current cell flips, or nothing changes.
void flip(Window& window)
{
    auto expected = contents(window.image);
    const auto textsBefore = window.grid.texts;
    flipCurrentPixel(window.grid, window.image.bytes(), window.range.Offset());

    const auto shown = shownBit(window.grid.currentCol, window.grid.currentRow, window.range.Offset());
    if (shown && shown->index < window.image.ImageSize)
        expected[static_cast<std::size_t>(shown->index)] ^= static_cast<std::uint8_t>(1 << shown->bit);
    else
        require(window.grid.texts == textsBefore);
    require(contents(window.image) == expected);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const auto file = input.ConsumeBytes<std::uint8_t>(input.ConsumeIntegral<std::uint16_t>());

    Window window;
    for (int step = 0; step < MaxSteps && input.remaining_bytes() > 0; ++step) {
        switch (input.ConsumeEnum<Step>()) {
        case Step::Load:
            load(window, file, input);
            break;
        case Step::SetOffset:
            window.range.SetPosition(anyPosition(input));
            break;
        case Step::MoveCell:
            window.grid.currentCol = anyCellIndex(input);
            window.grid.currentRow = anyCellIndex(input);
            break;
        case Step::Flip:
            flip(window);
            break;
        case Step::Refresh:
            window.refresh();
            break;
        }
        requireViewShowsImage(window);
    }
    return 0;
}
