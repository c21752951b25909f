#include "glyphs/glyph_table.h"

#include <gtest/gtest.h>

namespace {

// 8 × 16 glyphs a byte a row at a zoom of 4: 33 × 65 pixels with their gap
// lines, beside an address column of 70.
GlyphTable table8x16(int width, int height)
{
    GlyphTable table;
    table.layout = *parseGlyphLayout("width=8,height=16,unit=8").layout;
    table.addressWidth = 70;
    table.width = width;
    table.height = height;
    return table;
}

TEST(GlyphTable, FitsAsManyColumnsAsTheWidthHoldsAndAtLeastOne)
{
    const struct {
        int width, height;
        // Rows count a part-shown one, whole rows don't, though both are at least 1. A height of
        // 65 × 16 + 63 shows a 17th row without its last pixel line, so 17 and 16; one more pixel
        // makes it whole, as only the gap line is then missing.
        int columns, rows, wholeRows;
    } cases[] = {
        {70 + 33 * 16 - 1, 65 * 16 - 1, 16, 16, 16}, // the last gap lines may fall outside
        {70 + 33 * 16 - 2, 65 * 16, 15, 16, 16},       {70 + 33 * 16 + 31, 65 * 16 + 64, 16, 17, 17},
        {70 + 33 * 16 + 31, 65 * 16 + 63, 16, 17, 16}, {10, 10, 1, 1, 1},
    };
    for (const auto& each : cases) {
        const GlyphTable table = table8x16(each.width, each.height);
        EXPECT_EQ(table.columns(), each.columns) << each.width;
        EXPECT_EQ(table.rows(), each.rows) << each.height;
        EXPECT_EQ(table.wholeRows(), each.wholeRows) << each.height;
        EXPECT_EQ(table.rowBytes(), each.columns * 16);
        EXPECT_EQ(table.shownGlyphs(), std::int64_t{each.columns} * each.rows);
    }
}

TEST(GlyphTable, NamesTheGlyphAndPixelUnderAPoint)
{
    const GlyphTable table = table8x16(70 + 33 * 4, 65 * 3);
    ASSERT_EQ(table.columns(), 4);
    // For the fifth point, one cell right and one down from the table's corner is glyph 4 + 1 = 5,
    // and the remaining 4 and 8 screen pixels, divided by the zoom of 4, give its pixel (1, 2).
    const struct {
        int x, y;
        std::optional<GlyphTable::Hit> hit;
    } cases[] = {
        {70, 0, GlyphTable::Hit{0, 0, 0}},
        {70 + 31, 63, GlyphTable::Hit{0, 7, 15}},
        {70 + 32, 10, std::nullopt}, // the gap line
        {70 + 10, 64, std::nullopt},
        {70 + 33 + 4, 65 + 8, GlyphTable::Hit{5, 1, 2}},
        {70 + 33 * 3 + 5, 65 * 2, GlyphTable::Hit{11, 1, 0}},
        {69, 10, std::nullopt},          // the address column
        {70 + 33 * 4, 10, std::nullopt}, // beyond the last column
        {70, -1, std::nullopt},
    };
    for (const auto& each : cases) {
        const auto hit = table.hitAt(each.x, each.y);
        ASSERT_EQ(hit.has_value(), each.hit.has_value()) << each.x << "," << each.y;
        if (hit) {
            EXPECT_EQ(hit->glyph, each.hit->glyph) << each.x << "," << each.y;
            EXPECT_EQ(hit->x, each.hit->x) << each.x << "," << each.y;
            EXPECT_EQ(hit->y, each.hit->y) << each.x << "," << each.y;
            // The pixel drawn there: zoom 4 pixels square from that glyph's place.
            EXPECT_EQ((each.x - table.glyphX(hit->glyph)) / 4, hit->x);
            EXPECT_EQ((each.y - table.glyphY(hit->glyph)) / 4, hit->y);
        }
    }
}

// A glyph wider than the room beside the addresses, or a row taller than the
// table, is scrolled through: the pixel under a point and the glyph's place
// move with the scroll, which stays inside what is hidden.
TEST(GlyphTable, ScrollsThroughAGlyphLargerThanTheTable)
{
    GlyphTable table;
    table.layout = *parseGlyphLayout("width=64,height=256,unit=8").layout;
    table.zoom = 32; // 2048 × 8192 pixels
    table.addressWidth = 70;
    table.width = 70 + 500;
    table.height = 400;
    ASSERT_EQ(table.columns(), 1);
    ASSERT_EQ(table.rows(), 1);
    EXPECT_EQ(table.hiddenWidth(), 2048 - 500);
    EXPECT_EQ(table.hiddenHeight(), 8192 - 400);
    const struct {
        int scrollX, scrollY;
        int x, y;
        std::optional<GlyphTable::Hit> hit;
    } cases[] = {
        {0, 0, 70, 0, GlyphTable::Hit{0, 0, 0}},
        {0, 0, 70 + 499, 399, GlyphTable::Hit{0, 15, 12}},
        {2048 - 500, 8192 - 400, 70 + 499, 399, GlyphTable::Hit{0, 63, 255}},
        {2048 - 500, 8192 - 400, 70, 0, GlyphTable::Hit{0, 48, 243}},
        {40, 50, 69, 10, std::nullopt}, // the address column stays
        {40, 50, 70 + 23, 13, GlyphTable::Hit{0, 1, 1}},
    };
    for (const auto& each : cases) {
        table.scrollX = each.scrollX;
        table.scrollY = each.scrollY;
        const auto hit = table.hitAt(each.x, each.y);
        ASSERT_EQ(hit.has_value(), each.hit.has_value()) << each.x << "," << each.y;
        if (hit) {
            EXPECT_EQ(hit->x, each.hit->x) << each.x << "," << each.y;
            EXPECT_EQ(hit->y, each.hit->y) << each.x << "," << each.y;
            EXPECT_EQ((each.x - table.glyphX(0)) / 32, hit->x);
            EXPECT_EQ((each.y - table.glyphY(0)) / 32, hit->y);
        }
    }
    table.scrollX = 5000;
    table.scrollY = -3;
    table.clampScroll();
    EXPECT_EQ(table.scrollX, 2048 - 500);
    EXPECT_EQ(table.scrollY, 0);
    // A table that holds its glyphs hides nothing, the last gap lines aside.
    const GlyphTable fits = table8x16(70 + 33 * 4 - 1, 100);
    EXPECT_EQ(fits.hiddenWidth(), 0);
    EXPECT_EQ(fits.hiddenHeight(), 0);
    EXPECT_EQ(table8x16(70 + 20, 100).hiddenWidth(), 12);
    EXPECT_EQ(table8x16(200, 60).hiddenHeight(), 4);
}

// A jump lands a whole number of glyphs from where the table was, nearest to
// the byte pointed at, within the offset's range.
TEST(GlyphTable, AJumpKeepsTheGlyphsWhole)
{
    const struct {
        std::int64_t next, offset, byte, last, target;
    } cases[] = {
        {8, 0x1000, 0xFFC, 0xFF88, 0x1000}, // halfway goes on
        {8, 0x1000, 0x7D1C, 0xFF88, 0x7D20}, {8, 0x1000, 0x3643, 0xFF88, 0x3640},
        {8, 0x1003, 0x3643, 0xFF88, 0x3643}, {8, 0x1003, 0x3640, 0xFF88, 0x3643},
        {8, 0x1003, 0x363E, 0xFF88, 0x363B}, {16, 0x31, 0, 0xFF88, 0x1}, // the first in-phase offset
        {16, 0x31, 0xFFFF, 0xFF88, 0xFF81},                              // the last one inside the range
        {16, 0x31, 0xFF88, 0xFF88, 0xFF81},  {5, 7, 1000, 20, 17},
        {120, 0, 0x170, 0x388, 0x168},       {2048, 0, 0x500, 0x388, 0}, // a glyph longer than the range stays
        {1, 0x10, 0x3643, 0xFF88, 0x3643},   {7, 3, 9, 100, 10},         // an odd step
    };
    for (const auto& each : cases) {
        GlyphTable table;
        table.layout.next = each.next;
        EXPECT_EQ(table.jumpTarget(each.offset, each.byte, each.last), each.target)
            << each.next << ", " << each.offset << ", " << each.byte;
    }
}

TEST(GlyphTable, TellsWhichGlyphsAChangedSpanTouches)
{
    const GlyphTable table = table8x16(400, 400);
    // From offset 5 glyph 2 spans bytes 37 to 52.
    EXPECT_TRUE(table.touches(5, 2, 37, 38));
    EXPECT_TRUE(table.touches(5, 2, 52, 53));
    EXPECT_TRUE(table.touches(5, 2, 0, 1000));
    // The span's end is exclusive: 36 to 37 holds byte 36 alone, just before the glyph's first.
    EXPECT_FALSE(table.touches(5, 2, 36, 37));
    EXPECT_FALSE(table.touches(5, 2, 53, 60));
}

TEST(GlyphTable, LeavesOutAddressesThatWouldCoverEachOther)
{
    GlyphTable table = table8x16(400, 400);
    EXPECT_EQ(table.addressEvery(13), 1);
    table.zoom = 1; // rows 17 pixels apart
    EXPECT_EQ(table.addressEvery(17), 1);
    // The text's height over the row distance, rounded up: 18 over 17 needs every second row, and
    // 13 over 3 every fifth.
    EXPECT_EQ(table.addressEvery(18), 2);
    table.layout.height = 2; // 3 apart
    EXPECT_EQ(table.addressEvery(13), 5);
}

} // namespace
