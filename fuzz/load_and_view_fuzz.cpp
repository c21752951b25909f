// Loads a file into the editor and works on it as the main window does: the
// offset moved anywhere, pixels flipped at any cell, read only and pixel mode
// switched.
// After every step the view must show the image at the current offset, as the
// grid's rules say. The input's last two bytes give the file's length and the
// file comes first; the steps are read from the back of what lies between.
#include "editor/image_editor.h"
#include "fuzz/memory_file.h"
#include "fuzz/require.h"
#include "tests/support/word_grid_oracle.h"
#include "view/grid_layout.h"
#include "view/word_grid_source.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

using namespace GridLayout;

namespace {

enum class Step { Load, SetOffset, Wheel, Flip, ReadOnly, BlackAndWhite, kMaxValue = BlackAndWhite };

// The whole view is checked after every step; longer sequences would slow the
// fuzzer down more than they reach.
constexpr int MaxSteps = 16;

void requireViewShowsImage(const ImageEditor& editor, const WordGridSource& view)
{
    const OffsetRange& range = editor.offsetRange();
    const double position = range.position();
    require(position >= range.min() && position <= range.max() && position == std::floor(position));
    for (int col = 0; col < ColCount; ++col)
        for (int row = FirstDataRow; row < RowCount; ++row)
            require(view.cellText(col, row) == WordGridOracle::cellText(editor.bytes(), editor.offset(), col, row));
}

std::vector<std::uint8_t> contents(const ImageEditor& editor)
{
    return {editor.bytes().begin(), editor.bytes().end()};
}

// Reports the file's true length or one up to 4 KB off either way, and moves
// it in reads of any length.
void load(ImageEditor& editor, MemoryFile& files, std::span<const std::uint8_t> file, FuzzedDataProvider& input)
{
    const auto length = static_cast<std::int64_t>(file.size());
    const std::int64_t reportedSize =
        input.ConsumeBool() ? length : std::max<std::int64_t>(0, length + input.ConsumeIntegralInRange(-4096, 4096));
    files.prepare(static_cast<std::uint64_t>(reportedSize), input.ConsumeIntegralInRange<std::size_t>(1, 5000));

    const auto* const bufferBefore = editor.image().data.get();
    const auto before = contents(editor);
    const double position = editor.offsetRange().position();
    const double max = editor.offsetRange().max();
    const bool readOnly = editor.readOnly();
    const auto outcome = editor.load("font.auc");

    if (reportedSize != length) {
        require(outcome == FileOutcome::ReadFailed);
        require(editor.image().data.get() == bufferBefore && contents(editor) == before);
        require(editor.offsetRange().position() == position && editor.offsetRange().max() == max);
        require(editor.readOnly() == readOnly);
        return;
    }
    require(outcome == FileOutcome::Done);
    require(editor.image().size == length && std::ranges::equal(editor.bytes(), file));
    require(editor.image().data[file.size()] == 0);
    require(editor.offsetRange().max() == OffsetRange::largestOffset(editor.image().size));
    require(editor.hasImage() && editor.readOnly());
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

// Exactly the bit behind the cell flips, or nothing changes.
void flip(ImageEditor& editor, const WordGridSource& view, FuzzedDataProvider& input)
{
    const int col = anyCellIndex(input);
    const int row = anyCellIndex(input);
    auto expected = contents(editor);
    const auto shownBit = view.bitAt(col, row);
    const bool flipped = shownBit && editor.flipBit(shownBit->index, shownBit->bit);

    const auto index = WordGridOracle::byteIndex(editor.offset(), col, row);
    const auto bit = WordGridOracle::bitOf(col, row);
    const bool shown = bit && *index >= 0 && *index < editor.image().size;
    require(flipped == (shown && !editor.readOnly()));
    if (flipped)
        expected[static_cast<std::size_t>(*index)] ^= static_cast<std::uint8_t>(1 << *bit);
    require(contents(editor) == expected);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const auto file = input.ConsumeBytes<std::uint8_t>(input.ConsumeIntegral<std::uint16_t>());

    MemoryFile files(file);
    ImageEditor editor(files);
    const WordGridSource view(editor);
    for (int step = 0; step < MaxSteps && input.remaining_bytes() > 0; ++step) {
        switch (input.ConsumeEnum<Step>()) {
        case Step::Load:
            load(editor, files, file, input);
            break;
        case Step::SetOffset:
            editor.moveTo(anyPosition(input));
            break;
        case Step::Wheel:
            // As the main window turns its notches into a move.
            editor.moveTo(editor.offsetRange().position() - double{WheelStepBytes} * input.ConsumeIntegralInRange(-3, 3));
            break;
        case Step::Flip:
            flip(editor, view, input);
            break;
        case Step::ReadOnly:
            editor.setReadOnly(input.ConsumeBool());
            break;
        case Step::BlackAndWhite:
            editor.setBlackAndWhite(input.ConsumeBool());
            break;
        }
        requireViewShowsImage(editor, view);
    }
    return 0;
}
