/*
 * Works out what the grid's cells show from the image's bytes and the view's offset. A table made
 * at compile time says whether a column is an address, a hexadecimal byte, a pixel or nothing, and
 * contentOf joins it with the row to give an image index. That index is signed and may lie outside
 * the image, so it must pass holds before a byte is read with it. Texts, speech, fills and frames
 * take this path, while the row functions walk a row's bytes themselves to build the parts of its
 * key.
 */
#include "view/word_view.h"

#include "base/conversions.h"
#include "view/grid_layout.h"

#include <algorithm>
#include <array>
#include <string>

using namespace GridLayout;

namespace {

// What a column shows of its row's word, worked out once from the layout, so
// that a repaint of every cell costs a look-up each.
struct ColumnContent {
    // Nothing is the default, so a column that columnContents leaves alone shows no text.
    enum class Kind : std::uint8_t { Nothing, Address, Hex, Pixel };
    Kind kind = Kind::Nothing;
    std::uint8_t byte = 0; // +0 to +3, for Hex and Pixel
    std::uint8_t bit = 0;  // 7 = most significant, for Pixel
};

// Because this runs at compile time, a layout that gave a column outside the table would fail to
// build rather than write past it.
constexpr std::array<ColumnContent, ColCount> columnContents()
{
    std::array<ColumnContent, ColCount> columns{};
    columns[AddressCol].kind = ColumnContent::Kind::Address;
    for (int byte = 0; byte < BytesPerRow; ++byte) {
        const int hexColumn = FirstHexCol + byte;
        columns[static_cast<std::size_t>(hexColumn)] = {ColumnContent::Kind::Hex, static_cast<std::uint8_t>(byte), 0};
        for (int bit = 0; bit < 8; ++bit)
            columns[static_cast<std::size_t>(bitColumn(byteOfGroup(byte), bit))] = {
                ColumnContent::Kind::Pixel, static_cast<std::uint8_t>(byte), static_cast<std::uint8_t>(bit)};
    }
    return columns;
}

constexpr auto Columns = columnContents();

constexpr std::array<const char*, ColCount> headerTexts()
{
    std::array<const char*, ColCount> texts{};
    // The array starts as null pointers; columns without a header need an empty text instead.
    for (auto& text : texts)
        text = "";
    for (const auto& header : HeaderCells)
        texts[static_cast<std::size_t>(header.col)] = header.text;
    return texts;
}

constexpr auto HeaderTexts = headerTexts();

// What column `col` of data row `row` shows, and the image index of the word's
// byte behind it, which may lie outside the image.
struct CellContent {
    ColumnContent column;
    std::int64_t index;
};

// The image index of data row `row`'s first byte.
std::int64_t rowStartOf(std::int32_t offset, int row)
{
    // Widened to 64 bits before adding, so an offset near the 32-bit limit cannot overflow. At
    // offset 4096 the third data row starts at 4096 + 4 * 2 = 4104.
    return std::int64_t{offset} + std::int64_t{BytesPerRow} * (row - FirstDataRow);
}

// Header rows and cells off the grid give nothing. An address column keeps byte 0 from the table,
// so its index is the row's start.
std::optional<CellContent> contentOf(std::int32_t offset, int col, int row)
{
    if (row < FirstDataRow || row >= RowCount || col < 0 || col >= ColCount)
        return std::nullopt;
    const ColumnContent& column = Columns[static_cast<std::size_t>(col)];
    return CellContent{column, rowStartOf(offset, row) + column.byte};
}

bool holds(std::size_t imageSize, std::int64_t index)
{
    // Both sides are compared as signed 64-bit numbers; an empty image holds no index.
    return index >= 0 && index < static_cast<std::int64_t>(imageSize);
}

// A hexadecimal or pixel cell with a byte of the image behind it.
std::optional<CellContent> byteCellOf(const ImageState& image, int col, int row)
{
    const auto cell = contentOf(image.offset(), col, row);
    if (!cell || !holds(image.bytes().size(), cell->index) ||
        (cell->column.kind != ColumnContent::Kind::Hex && cell->column.kind != ColumnContent::Kind::Pixel))
        return std::nullopt;
    return cell;
}

// Expects a cell from byteCellOf: its index must lie in the image, and any kind but Hex is treated
// as a pixel. If the changed bits are 0x81, the hexadecimal cell is marked and so are the pixels
// of bits 7 and 0, but not the six between.
bool changedShown(const ImageState& image, const CellContent& cell)
{
    if (!image.showsChanges())
        return false;
    const std::uint8_t changed = image.changedBits(static_cast<std::size_t>(cell.index));
    return cell.column.kind == ColumnContent::Kind::Hex ? changed != 0 : ((changed >> cell.column.bit) & 1) != 0;
}

bool isFound(const std::optional<FoundBytes>& found, std::int64_t index)
{
    // The range is half open: the byte at `end` is not found.
    return found && index >= static_cast<std::int64_t>(found->first) && index < static_cast<std::int64_t>(found->end);
}

// Whether the cell beside `cell`, `step` columns away, goes on with its run
// of found cells.
bool foundGoesOn(const ImageState& image, const CellContent& cell, int col, int row, int step)
{
    // A step off the grid's edge gives no cell, which ends the run there. Comparing kinds keeps a
    // hexadecimal cell's frame from running into a pixel's.
    const auto beside = byteCellOf(image, col + step, row);
    return beside && beside->column.kind == cell.column.kind && isFound(image.found(), beside->index);
}

} // namespace

CellText cellText(std::span<const std::uint8_t> image, std::int32_t offset, int col, int row)
{
    // Header rows are answered first, since contentOf turns them away.
    if (row < FirstDataRow)
        return CellText(col >= 0 && col < ColCount ? HeaderTexts[static_cast<std::size_t>(col)] : "");
    const auto cell = contentOf(offset, col, row);
    if (!cell || !holds(image.size(), cell->index))
        return {};
    const std::uint8_t byte = image[static_cast<std::size_t>(cell->index)];
    switch (cell->column.kind) {
    case ColumnContent::Kind::Address:
        return CellText(hexText(static_cast<std::uint32_t>(cell->index), 8));
    case ColumnContent::Kind::Hex:
        return CellText(hexText(byte, 2));
    case ColumnContent::Kind::Pixel:
        // For byte 0xA0, bit 7 gives "1" and bit 6 gives "0".
        return CellText((byte >> cell->column.bit) & 1 ? "1" : "0");
    case ColumnContent::Kind::Nothing:
        break;
    }
    return {};
}

CellSpeech cellSpeech(std::span<const std::uint8_t> image, std::int32_t offset, int col, int row)
{
    if (col < 0 || col >= ColCount || row < 0 || row >= RowCount)
        return {};
    // Copied into a string at once, because the view is taken from a temporary that ends with this
    // statement.
    const std::string text(cellText(image, offset, col, row).view());
    if (row < FirstDataRow)
        return {CellSpeech::Kind::ColumnHeader, text, std::nullopt};
    const ColumnContent::Kind kind = Columns[static_cast<std::size_t>(col)].kind;
    if (kind == ColumnContent::Kind::Address)
        return {CellSpeech::Kind::RowHeader, text, std::nullopt};
    if (kind != ColumnContent::Kind::Pixel)
        return {CellSpeech::Kind::Text, text, std::nullopt};
    const auto bit = shownBit(image.size(), offset, col, row);
    // A pixel with no byte behind it is still reported as a bit, but with neither text nor state.
    if (!bit)
        return {CellSpeech::Kind::Bit, {}, std::nullopt};
    const bool set = ((image[bit->index] >> bit->bit) & 1) != 0;
    // The spoken byte number is the distance from the row's start: index 0x100A in the row at
    // 0x1008 is byte 2.
    const auto rowStart = static_cast<std::uint32_t>(rowStartOf(offset, row));
    return {CellSpeech::Kind::Bit,
            hexText(rowStart, 8) + ", byte " + std::to_string(bit->index - rowStart) + ", bit " +
                std::to_string(bit->bit) + (set ? ", set" : ", clear"),
            set};
}

// A returned index is below `imageSize`, so a caller may read that byte without a further test, as
// cellSpeech does.
std::optional<ImageBit> shownBit(std::size_t imageSize, std::int32_t offset, int col, int row)
{
    const auto cell = contentOf(offset, col, row);
    if (!cell || cell->column.kind != ColumnContent::Kind::Pixel || !holds(imageSize, cell->index))
        return std::nullopt;
    return ImageBit{static_cast<std::size_t>(cell->index), cell->column.bit};
}

std::optional<CellFill> pixelFill(std::span<const std::uint8_t> image, std::int32_t offset, int col, int row,
                                  bool blackAndWhite, bool hasImage)
{
    if (!blackAndWhite || !hasImage)
        return std::nullopt;
    const auto cell = contentOf(offset, col, row);
    // The kind is tested before the image's end, so that only pixel cells can take the face colour
    // below.
    if (!cell || cell->column.kind != ColumnContent::Kind::Pixel)
        return std::nullopt;
    if (!holds(image.size(), cell->index))
        return CellFill::Face;
    return (image[static_cast<std::size_t>(cell->index)] >> cell->column.bit) & 1 ? CellFill::White : CellFill::Black;
}

CellFrames cellFrames(const ImageState& image, int col, int row)
{
    const auto cell = byteCellOf(image, col, row);
    if (!cell)
        return {};
    CellFrames frames;
    frames.changed = changedShown(image, *cell);
    frames.found = isFound(image.found(), cell->index);
    // Neighbours matter only to a found cell. With bytes 5 and 6 found and the first data row
    // starting at 4, cell +1 goes on to the right only and cell +2 to the left only.
    frames.foundGoesOnLeft = frames.found && foundGoesOn(image, *cell, col, row, -1);
    frames.foundGoesOnRight = frames.found && foundGoesOn(image, *cell, col, row, 1);
    return frames;
}

std::uint32_t rowMarks(const ImageState& image, int row)
{
    if (!image.showsChanges() || row < FirstDataRow)
        return 0;
    const std::int64_t rowStart = rowStartOf(image.offset(), row);
    std::uint32_t marks = 0;
    // Stops at the image's end, so changedBits is not asked about a byte beyond it. Changed bits
    // 0x81 in byte +1 alone give 0x8100.
    for (int byte = 0; byte < BytesPerRow && holds(image.bytes().size(), rowStart + byte); ++byte)
        marks |= std::uint32_t{image.changedBits(static_cast<std::size_t>(rowStart + byte))} << (8 * byte);
    return marks;
}

std::uint8_t rowFound(const ImageState& image, int row)
{
    const auto found = image.found();
    if (!found || row < FirstDataRow)
        return 0;
    const std::int64_t rowStart = rowStartOf(image.offset(), row);
    std::uint8_t bytes = 0;
    // Bytes +1 and +2 found give 2 | 4 = 6.
    for (int byte = 0; byte < BytesPerRow; ++byte)
        if (isFound(found, rowStart + byte))
            bytes |= static_cast<std::uint8_t>(1u << byte);
    return bytes;
}

// A data row is its start in the image (32 bits from bit 8), how many of its
// four bytes the image holds, which of them were found (from bit 40), those
// bytes and their marks; the header row is the same at every offset, and its
// key is no word's.
GridRowKey rowKey(std::span<const std::uint8_t> image, std::int32_t offset, int row, bool blackAndWhite,
                  bool hasImage, std::uint32_t marks, std::uint8_t found)
{
    // The two modes take bits 0 and 1, below the count of held bytes that starts at bit 2.
    const std::uint64_t mode = (blackAndWhite ? 1u : 0u) | (hasImage ? 2u : 0u);
    if (row < FirstDataRow)
        return {mode, ~std::uint64_t{0}};
    const std::int64_t rowStart = rowStartOf(offset, row);
    int held = 0;
    std::uint64_t word = 0;
    // A byte beyond the end leaves zeros in the word, just as a zero byte does; the count in
    // `held` tells the two apart.
    for (; held < BytesPerRow && holds(image.size(), rowStart + held); ++held)
        word |= std::uint64_t{image[static_cast<std::size_t>(rowStart + held)]} << (8 * held);
    // In the first data row at offset 0x1000, with both modes on and nothing found, four held
    // bytes give 3 | 4 << 2 | 0x1000 << 8 = 0x100013. Bytes 12 34 56 78 (hexadecimal) make the
    // word 0x78563412, and the marks fill the 32 bits above it.
    return {mode | static_cast<std::uint64_t>(held) << 2 | static_cast<std::uint64_t>(rowStart) << 8 |
                std::uint64_t{found} << 40,
            word | std::uint64_t{marks} << 32};
}

int rowsMoved(std::int32_t from, std::int32_t to)
{
    // Taken in 64 bits, as two 32-bit offsets can lie further apart than 32 bits hold; divided by
    // four, the result fits an int again. From 12 to 4 is -8, so -2 rows; from 0 to 6 is no whole
    // number of rows, so 0.
    const std::int64_t distance = std::int64_t{to} - from;
    return distance % BytesPerRow == 0 ? static_cast<int>(distance / BytesPerRow) : 0;
}
