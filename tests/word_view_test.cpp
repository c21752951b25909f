/*
 * Tests what the word grid shows for a given image and offset, down to the cells that have no byte
 * or bit behind them. The first tests pass the image to free functions, which give a cell's text,
 * its bit and its fill. The RowKey tests then compare a row's key with everything the row shows,
 * since a refresh trusts the key to tell which rows to repaint. The last tests ask a
 * WordGridSource that reads a HeldImage, and change that object between questions, so the source
 * has to follow its owner without being told.
 */
#include "base/conversions.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/word_grid_oracle.h"
#include "view/grid_layout.h"
#include "view/word_grid_source.h"
#include "view/word_view.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

using namespace GridLayout;

namespace {

// The columns are literal numbers rather than SpacerCol and SeparatorCols, so that a change of the
// layout constants fails the tests instead of moving the expectation along with it.
bool isSpacerOrSeparator(int col)
{
    return col == 5 || col == 14 || col == 23 || col == 32;
}

TEST(GridHeader, ShowsTheNineLabelsOverTheNarrowWidths)
{
    // Each byte is labelled twice, over its hexadecimal column and over bit 3 of its pixel group:
    // the group of byte +3 starts at column 6 with bit 7, so its label is in column 10.
    const std::map<int, std::string> labels = {{0, "Offset"}, {1, "+0"},  {2, "+1"},  {3, "+2"}, {4, "+3"},
                                               {10, "+3"},    {19, "+2"}, {28, "+1"}, {37, "+0"}};
    const std::map<int, int> widths = {{0, 55}, {5, 15}, {14, 5}, {23, 5}, {32, 5}};
    for (int col = 0; col < ColCount; ++col) {
        EXPECT_EQ(cellText({}, 0, col, 0), labels.contains(col) ? labels.at(col) : "") << col;
        EXPECT_EQ(columnWidth(col), widths.contains(col) ? widths.at(col) : 17) << col;
        // Without an image the data rows are blank in the address column too, as there is no byte
        // whose address could be shown.
        for (int row = 1; row < RowCount; ++row)
            EXPECT_EQ(cellText({}, 0, col, row), "") << col << "," << row;
    }
}

TEST(ShownBit, PixelCellsAreColumnsSixToFortyBelowTheHeaderButTheSeparators)
{
    // The header, the first data row and the last one. A view from offset 0 needs 120 of the 1000
    // bytes, so a missing bit here comes from the cell's place and not from the image's end.
    for (int row : {0, 1, 30}) {
        for (int col = 0; col < ColCount; ++col) {
            const bool expected = row >= 1 && col >= 6 && !isSpacerOrSeparator(col);
            EXPECT_EQ(shownBit(1000, 0, col, row).has_value(), expected) << col << "," << row;
        }
    }
    // One step past the grid on three sides: the columns end at 40 and the rows run from 0 to 30.
    EXPECT_FALSE(shownBit(1000, 0, 41, 1));
    EXPECT_FALSE(shownBit(1000, 0, 10, -1));
    EXPECT_FALSE(shownBit(1000, 0, 10, 31));
}

TEST(ShownBit, ColumnsMapToBytesAndBits)
{
    struct Case {
        int col, byte, bit;
    };
    // Byte +k is in group 3 - k, and its bit is in column 9 * group + 13 - bit. Bit 2 of byte +2
    // is thus in group 1, at 9 + 13 - 2 = 20.
    const Case cases[] = {
        {6, 3, 7}, {13, 3, 0}, {15, 2, 7}, {20, 2, 2}, {22, 2, 0}, {24, 1, 7}, {31, 1, 0}, {33, 0, 7}, {40, 0, 0},
    };
    for (const auto& c : cases) {
        const auto shown = shownBit(1000, 0, c.col, 1);
        // Has to end the test on failure, because the next lines dereference the optional.
        ASSERT_TRUE(shown) << c.col;
        EXPECT_EQ(shown->index, static_cast<std::size_t>(c.byte)) << c.col;
        EXPECT_EQ(shown->bit, c.bit) << c.col;
    }
    // Offset 0x100, column 20 of row 3: byte +2 of the row starting at 0x108.
    EXPECT_EQ(shownBit(0x200, 0x100, 20, 3)->index, 0x10Au);
    EXPECT_EQ(shownBit(1000, 0, 6, 1)->index, 3u);
    EXPECT_EQ(shownBit(1000, 0, 40, 1)->index, 0u);
    // Row 30 starts 29 * 4 = 116 bytes after the offset, at 996, and column 6 shows its byte +3,
    // which is the last of the 1000.
    EXPECT_EQ(shownBit(1000, 880, 6, 30)->index, 999u);
    // Bytes beyond the image show no bit.
    EXPECT_FALSE(shownBit(999, 880, 6, 30));
    // Ten bytes fill rows 1-2 and half of row 3: byte +1 of row 3 is the last one.
    EXPECT_FALSE(shownBit(10, 0, 20, 3));
    // Row 3 starts at byte 8, and column 31 is bit 0 of its byte +1. A row that is cut short still
    // shows the bits of the bytes it has.
    EXPECT_EQ(shownBit(10, 0, 31, 3)->index, 9u);
}

TEST(ShownBit, RowsBelowTheGridShowNoBitHoweverFar)
{
    // Their byte's index is never worked out, so it cannot overflow.
    for (const int row : {31, 1 << 29, INT_MAX}) {
        // Columns 6 and 40 belong to bytes +3 and +0, the two ends of a row. For INT_MAX the row's
        // distance in bytes, four times the row number, would not fit an int, so the row has to be
        // ruled out before any multiplication.
        EXPECT_FALSE(shownBit(1000, 0, 6, row)) << row;
        EXPECT_FALSE(shownBit(1000, 0, 40, row)) << row;
    }
}

TEST(CellText, ShowsTheExampleWordThreeWays)
{
    std::vector<std::uint8_t> image(1000, 0);
    image[0] = 0x12;
    image[1] = 0x34;
    image[2] = 0x56;
    image[3] = 0x78;
    const auto text = [&](int col, int row) { return cellText(image, 0, col, row); };

    EXPECT_EQ(text(0, 1), "00000000");
    EXPECT_EQ(text(1, 1), "12");
    EXPECT_EQ(text(2, 1), "34");
    EXPECT_EQ(text(3, 1), "56");
    EXPECT_EQ(text(4, 1), "78");
    // Keyed by the first column of each pixel group. The groups run from byte +3 down to +0, so
    // the row reads as 0x78563412, the little-endian word, while the hexadecimal columns keep the
    // order in memory.
    const std::map<int, std::string> bits = {{6, "01111000"}, {15, "01010110"}, {24, "00110100"}, {33, "00010010"}};
    for (const auto& [first, expected] : bits) {
        std::string shown;
        for (int col = first; col < first + 8; ++col)
            shown += text(col, 1).view();
        EXPECT_EQ(shown, expected) << "group from column " << first;
    }
    EXPECT_EQ(text(0, 2), "00000004");
    for (int col : {5, 14, 23, 32})
        for (int row = 1; row < RowCount; ++row)
            EXPECT_EQ(text(col, row), "") << "column " << col << " shows something";
}

TEST(CellText, EveryCellShowsWhatTheRulesSay)
{
    // The image ends 300 bytes past 0x10000 so that the last offset, 180 past it, is the last one
    // with a full view of 120 bytes. Offsets 1, 3 and 0x101 check that rows need not start at a
    // multiple of four.
    const auto image = patternBytes(0x10000 + 300);
    for (const std::int32_t offset : {0, 1, 3, 0x101, 0x10000, 0x10000 + 180})
        for (int row = 1; row < RowCount; ++row)
            for (int col = 0; col < ColCount; ++col)
                ASSERT_EQ(cellText(image, offset, col, row), WordGridOracle::cellText(image, offset, col, row))
                    << offset << ": " << col << "," << row;
}

TEST(CellText, TheLastViewEndsWithTheImagesLastWord)
{
    // The last view starts at 1000 - 120 = 880, so its row 30 starts at 996, which is 0x3E4.
    const auto image = patternBytes(1000);
    // The last row of the last view of a 1000-byte image shows bytes 996-999.
    EXPECT_EQ(cellText(image, 880, 0, 30), "000003E4");
    EXPECT_EQ(cellText(image, 880, 4, 30), hexText(image[999], 2));
}

TEST(CellText, LeavesCellsOfMissingBytesEmpty)
{
    // Row 1 has all four of its bytes and row 2 only the fifth, 0xA5, which is 10100101 in binary.
    const std::vector<std::uint8_t> image = {0xFF, 0x00, 0x81, 0x7E, 0xA5};
    const auto text = [&](int col, int row) { return cellText(image, 0, col, row); };

    // One byte is enough for a row to show its address.
    EXPECT_EQ(text(0, 2), "00000004");
    EXPECT_EQ(text(1, 2), "A5");
    std::string lastBits;
    for (int col = 33; col <= 40; ++col)
        lastBits += text(col, 2).view();
    EXPECT_EQ(lastBits, "10100101");
    for (int col = 0; col < ColCount; ++col) {
        if (col != 0 && col != 1 && !(col >= 33 && col <= 40)) {
            EXPECT_EQ(text(col, 2), "") << col;
        }
        // From row 3 on no byte is left, so the address goes as well.
        for (int row = 3; row < RowCount; ++row)
            EXPECT_EQ(text(col, row), "") << col << "," << row;
    }

    for (int col = 0; col < ColCount; ++col)
        for (int row = 1; row < RowCount; ++row)
            EXPECT_EQ(cellText({}, 0, col, row), "") << col << "," << row;
}

TEST(PixelFill, PaintsOnlyPixelCellsInBlackAndWhiteMode)
{
    constexpr CellFill white = CellFill::White;
    constexpr CellFill black = CellFill::Black;
    // Row 1 shows 0x80 0x01 0x00 0x00, row 2 only its first byte.
    const std::vector<std::uint8_t> image = {0x80, 0x01, 0x00, 0x00, 0x00};
    // An empty fill leaves the cell its default look. That differs from Face, which is a fill of
    // its own for a pixel cell with no byte behind it.
    struct Case {
        int col, row;
        bool blackAndWhite, enabled;
        std::optional<CellFill> fill;
    };
    // The mode and the enabled flag count before the missing byte: column 6 of row 2 has no byte
    // in any of its cases, yet it is Face only when both flags are set.
    const Case cases[] = {
        {33, 1, true, true, white},                                       // byte +0's highest bit
        {34, 1, true, true, black},           {31, 1, true, true, white}, // byte +1's lowest bit
        {40, 2, true, true, black},                                       // the fifth byte
        {6, 2, true, true, CellFill::Face},                               // no byte behind the cell
        {40, 30, true, true, CellFill::Face},                             // nor behind the last one
        {6, 2, false, true, std::nullopt},                                // that in digits mode
        {6, 2, true, false, std::nullopt},                                // and before a load
        {33, 1, false, true, std::nullopt},                               // digits mode
        {33, 1, true, false, std::nullopt},                               // nothing loaded yet
        {37, 0, true, true, std::nullopt},                                // header row
        {0, 1, true, true, std::nullopt},                                 // address column
        {1, 1, true, true, std::nullopt},                                 // hex column
        {5, 1, true, true, std::nullopt},     {14, 1, true, true, std::nullopt},
        {23, 1, true, true, std::nullopt},    {32, 1, true, true, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pixelFill(image, 0, c.col, c.row, c.blackAndWhite, c.enabled), c.fill) << c.col << "," << c.row;
}

} // namespace

namespace {

// Everything the grid paints of a row: each cell's text and fill.
struct ShownRow {
    std::vector<std::string> texts;
    std::vector<std::optional<CellFill>> fills;
    // Compares every text and fill, so one differing cell makes two rows unequal.
    bool operator==(const ShownRow&) const = default;
};

ShownRow shownRow(std::span<const std::uint8_t> image, std::int32_t offset, int row, bool blackAndWhite, bool enabled)
{
    ShownRow shown;
    for (int col = 0; col < ColCount; ++col) {
        // The view points into a temporary CellText, which lives to the end of this statement, so
        // the string has to copy the characters here.
        shown.texts.emplace_back(cellText(image, offset, col, row).view());
        shown.fills.push_back(pixelFill(image, offset, col, row, blackAndWhite, enabled));
    }
    return shown;
}

} // namespace

// A refresh repaints only the rows whose key changed, so two rows with one key
// must show the same, over images that repeat words, end inside a row or are
// shorter than a view, in both pixel modes, enabled or not.
TEST(RowKey, RowsWithOneKeyShowTheSame)
{
    // Every other word is A5 A5 A5 A5. At offset 0 rows 1 and 3 therefore hold the same bytes
    // under the addresses 0 and 8, and a key made of the bytes alone would be equal for two rows
    // that show different texts.
    std::vector<std::uint8_t> repeating(64);
    for (std::size_t i = 0; i < repeating.size(); ++i)
        repeating[i] = static_cast<std::uint8_t>(i % 8 < 4 ? 0xA5 : i);
    const std::vector<std::vector<std::uint8_t>> images = {repeating, patternBytes(130), patternBytes(7), {}};
    // Kept across all images, offsets and modes, so that a row is also held against rows of
    // another image.
    std::map<std::array<std::uint64_t, 2>, ShownRow> seen;
    int shared = 0;
    for (const auto& image : images) {
        // Overlapping views bring up the same bytes again: row 2 at offset 0 and row 1 at offset 4
        // both start at byte 4. Offsets 1, 6 and 10 also cut the images at other places within a
        // word.
        for (const std::int32_t offset : {0, 1, 4, 6, 10}) {
            for (int row = 0; row < RowCount; ++row) {
                for (const bool blackAndWhite : {false, true}) {
                    for (const bool enabled : {false, true}) {
                        const auto key = rowKey(image, offset, row, blackAndWhite, enabled, 0, 0);
                        const ShownRow shown = shownRow(image, offset, row, blackAndWhite, enabled);
                        // Stores the row under a new key. For a known key it leaves the first row
                        // in place, and that is the one compared below.
                        const auto [known, added] = seen.try_emplace(key, shown);
                        if (!added) {
                            ++shared;
                            ASSERT_EQ(known->second, shown) << "offset " << offset << ", row " << row;
                        }
                    }
                }
            }
        }
    }
    // If every key were different, the comparison above would never run and the test would pass
    // without having checked anything.
    EXPECT_GT(shared, 0) << "no two rows shared a key";
}

TEST(RowKey, TellsApartRowsThatShowOtherwise)
{
    const auto image = patternBytes(200);
    auto flipped = image;
    // At offset 8, byte 9 is in row 1, which shows bytes 8 to 11, and not in row 2, which shows 12
    // to 15. Only the key of row 1 may change.
    flipped[9] ^= 0x10;
    const auto key = rowKey(image, 8, 1, true, true, 0, 0);
    EXPECT_NE(rowKey(flipped, 8, 1, true, true, 0, 0), key) << "a bit of the row";
    EXPECT_NE(rowKey(image, 8, 1, false, true, 0, 0), key) << "digit mode";
    EXPECT_NE(rowKey(image, 8, 1, true, false, 0, 0), key) << "the image not shown yet";
    EXPECT_NE(rowKey(image, 12, 1, true, true, 0, 0), key) << "another address";
    EXPECT_NE(rowKey(std::span(image).first(10), 8, 1, true, true, 0, 0), key) << "the image ends in the row";
    EXPECT_EQ(rowKey(flipped, 8, 2, true, true, 0, 0), rowKey(image, 8, 2, true, true, 0, 0)) << "a row the flip is not in";
}

TEST(RowsMoved, CountsWholeRowsOnly)
{
    struct Case {
        std::int32_t from, to;
        int rows;
    };
    // The result is the distance in bytes divided by four, negative towards the start. From 3 to
    // 15 is 12 bytes, so three rows, though neither offset is a multiple of four; 5 bytes are no
    // whole number of rows and give 0 rather than 1.
    const Case cases[] = {
        {0, 8, 2}, {8, 0, -2}, {0, 4, 1}, {3, 15, 3}, {0, 5, 0}, {0, 0, 0}, {0, 0x7FFFFF00, 0x1FFFFFC0}};
    for (const auto& c : cases)
        EXPECT_EQ(rowsMoved(c.from, c.to), c.rows) << c.from << " to " << c.to;
}

// The image as its owner holds it, changed by the test between questions.
struct HeldImage final : ImageState {
    // Made anew at each call, since giving the vector other contents can move its bytes and leave
    // an older span dangling.
    std::span<const std::uint8_t> bytes() const override { return image; }
    std::int32_t offset() const override { return shownOffset; }
    bool blackAndWhite() const override { return squares; }
    bool hasImage() const override { return shown; }
    bool showsChanges() const override { return marksShown; }
    std::optional<FoundBytes> found() const override { return foundBytes; }
    std::uint8_t changedBits(std::size_t index) const override
    {
        // A byte not listed counts as unchanged. Looking it up with find keeps the map as it is,
        // which a const method must.
        const auto found = changed.find(index);
        return found == changed.end() ? 0 : found->second;
    }

    std::vector<std::uint8_t> image;
    std::int32_t shownOffset = 0;
    bool squares = true;
    // Separate from whether the vector has bytes, so that a test can hold a filled image that does
    // not count as loaded yet.
    bool shown = true;
    bool marksShown = false;
    std::map<std::size_t, std::uint8_t> changed; // the bits of a byte that differ from the load
    std::optional<FoundBytes> foundBytes;
};

namespace {

// Every row's key, to tell which rows a change repaints.
std::vector<GridRowKey> rowKeysOf(const WordGridSource& source)
{
    // The index is the row number, with the header row at 0.
    std::vector<GridRowKey> keys;
    for (int row = 0; row < RowCount; ++row)
        keys.push_back(source.rowKey(row));
    return keys;
}

} // namespace

// The marks follow the bits changed, and only while they are shown; a row's
// key changes with its marks alone, so that a refresh repaints it.
TEST(WordGridSource, MarksTheCellsOfTheBitsChangedAndKeysTheirRows)
{
    HeldImage held;
    held.image = patternBytes(300);
    held.shownOffset = 8;
    const WordGridSource source(held);
    // The view shows bytes 8 to 127 of 300, so the entry for byte 500 lies outside both the view
    // and the image and must mark nothing.
    held.changed = {{8, 0x81}, {15, 0x04}, {500, 0xFF}};
    // Goes through the cells row by row and, within a row, by column; the expected lists below
    // have to be in that order.
    const auto marked = [&] {
        std::vector<std::pair<int, int>> cells;
        for (int row = 0; row < RowCount; ++row)
            for (int col = 0; col < ColCount; ++col)
                if (source.cellFrames(col, row).changed)
                    cells.emplace_back(col, row);
        return cells;
    };
    // Taken while the changes exist but are not shown, so that the comparison further down sees
    // the effect of showing them and nothing else.
    const auto unmarkedKeys = rowKeysOf(source);
    EXPECT_TRUE(marked().empty()) << "marks not shown";
    held.marksShown = true;
    using Cells = std::vector<std::pair<int, int>>;
    // Byte 8 is +0 of row 1: bits 7 and 0 in columns 33 and 40; byte 15 is +3
    // of row 2, bit 2 in column 11.
    EXPECT_EQ(marked(), (Cells{{1, 1}, {33, 1}, {40, 1}, {4, 2}, {11, 2}}));
    const auto markedKeys = rowKeysOf(source);
    for (int row = 0; row < RowCount; ++row)
        EXPECT_EQ(markedKeys[static_cast<std::size_t>(row)] != unmarkedKeys[static_cast<std::size_t>(row)],
                  row == 1 || row == 2)
            << row;
    // Bit 0 is back to its loaded value, so column 40 loses its mark. The hexadecimal cell in
    // column 1 keeps its own, because bit 7 of the byte still differs.
    held.changed[8] = 0x80;
    EXPECT_EQ(marked(), (Cells{{1, 1}, {33, 1}, {4, 2}, {11, 2}}));
    // Row 1 is marked before and after, so its key has to carry which bits are marked, not merely
    // that some are.
    EXPECT_NE(source.rowKey(1), markedKeys[1]);
    EXPECT_EQ(source.rowKey(2), markedKeys[2]);
}

// The bytes found are framed in their hexadecimal and pixel cells, one frame
// round each run along a row: the pixels of a byte, the hexadecimal cells of
// neighbouring bytes. A row's key changes with them alone.
TEST(WordGridSource, FramesTheCellsOfTheBytesFoundAndKeysTheirRows)
{
    HeldImage held;
    held.image = patternBytes(300);
    held.shownOffset = 8;
    const WordGridSource source(held);
    const auto before = rowKeysOf(source);
    // Bytes 9 to 14: +1 to +3 of row 1, +0 to +2 of row 2.
    held.foundBytes = FoundBytes{9, 15};
    const auto after = rowKeysOf(source);
    for (int row = 0; row < RowCount; ++row)
        EXPECT_EQ(after[static_cast<std::size_t>(row)] != before[static_cast<std::size_t>(row)], row == 1 || row == 2)
            << row;
    struct Case {
        int col, row;
        bool found, goesOnLeft, goesOnRight;
    };
    // A run stops at the spacer, at a separator and at the row's end. Column 4 of row 1 is closed
    // on the right although column 6 shows the same byte 11, and column 1 of row 2 is closed on
    // the left although byte 12 follows byte 11.
    const Case cases[] = {
        {0, 1, false, false, false}, // the address
        {1, 1, false, false, false}, // byte 8
        {2, 1, true, false, true},   {3, 1, true, true, true}, {4, 1, true, true, false},
        {5, 1, false, false, false}, // the spacer
        {6, 1, true, false, true},   // byte 11, bit 7
        {9, 1, true, true, true},    {13, 1, true, true, false},
        {14, 1, false, false, false}, // a separator
        {15, 1, true, false, true},   // byte 10, bit 7
        {22, 1, true, true, false},
        {23, 1, false, false, false}, // a separator
        {24, 1, true, false, true},   // byte 9
        {31, 1, true, true, false},   {33, 1, false, false, false}, // byte 8
        {1, 2, true, false, true},    {3, 2, true, true, false},    {4, 2, false, false, false},
        {6, 2, false, false, false}, // byte 15
        {15, 2, true, false, true},  // byte 14
        {1, 3, false, false, false},
    };
    for (const Case& c : cases) {
        const CellFrames frames = source.cellFrames(c.col, c.row);
        EXPECT_EQ(frames.found, c.found) << c.col << "," << c.row;
        EXPECT_EQ(frames.foundGoesOnLeft, c.goesOnLeft) << c.col << "," << c.row;
        EXPECT_EQ(frames.foundGoesOnRight, c.goesOnRight) << c.col << "," << c.row;
        EXPECT_FALSE(frames.changed) << c.col << "," << c.row;
    }
    held.foundBytes.reset();
    // The keys return to what they were, so they depend on the present state and not on what was
    // found before.
    EXPECT_EQ(rowKeysOf(source), before);
}

TEST(WordGridSource, AnswersFromWhatTheOwnerHoldsWhenAsked)
{
    HeldImage held;
    held.image = patternBytes(300);
    const WordGridSource source(held);
    // The last offset is 300 - 120 = 180, the furthest one with a full view.
    for (const std::int32_t offset : {0, 8, 180}) {
        held.shownOffset = offset;
        for (const bool squares : {false, true}) {
            held.squares = squares;
            for (const bool shown : {false, true}) {
                held.shown = shown;
                for (int row = 0; row < RowCount; ++row) {
                    // The two zeros match a source with nothing marked and nothing found, which
                    // holds throughout this test.
                    EXPECT_EQ(source.rowKey(row), rowKey(held.image, offset, row, squares, shown, 0, 0)) << row;
                    for (int col = 0; col < ColCount; ++col) {
                        ASSERT_EQ(source.cellText(col, row), cellText(held.image, offset, col, row).view());
                        ASSERT_EQ(source.cellFill(col, row), pixelFill(held.image, offset, col, row, squares, shown));
                        const auto bit = source.bitAt(col, row);
                        const auto expected = shownBit(held.image.size(), offset, col, row);
                        // Checked first, because an index and a bit can be compared only if both
                        // sides have a value.
                        ASSERT_EQ(bit.has_value(), expected.has_value()) << col << "," << row;
                        if (bit) {
                            EXPECT_EQ(bit->index, expected->index);
                            EXPECT_EQ(bit->bit, expected->bit);
                        }
                    }
                }
            }
        }
    }
}
