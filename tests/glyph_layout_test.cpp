/*
 * Checks the mapping from a glyph's pixel to a bit of an image, and the key=value text that
 * describes such a layout. The mapping is compared pixel by pixel with a separate oracle, for
 * reading and for setting, and the default layout is also held against the cells of the main grid.
 * The text tests parse short strings and compare the outcome with whole layouts, with the text
 * written back, or with exact error messages. Parsing yields a layout or an error, so a test has
 * to have a layout before it dereferences one.
 */
#include "glyphs/glyph_layout.h"
#include "tests/support/glyph_oracle.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/word_grid_oracle.h"
#include "view/grid_layout.h"
#include "view/word_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <string>
#include <vector>

namespace {

// States one layout twice, as text for the parser and as plain numbers for the oracle, so that a
// mistake in parsing or in a default can't appear on both sides. The inversion stands apart
// because it changes the colour a bit is drawn in, not which bit a pixel reads.
struct LayoutCase {
    // Becomes the last part of the test's name, so it must be unique in the list and made of
    // letters and digits.
    const char* name;
    const char* text;
    // The unit is in bytes here but in bits in the text: unit=16 is 2. The last two numbers are
    // the stride and the distance to the next glyph, written out even where the text leaves them
    // to defaults: 10 × 12 pixels in pages take two pages of 10 bytes, so 20.
    GlyphOracle::Layout oracle;
    bool invert;
};

// Each layout over an image that its last glyphs run past the end of.
const LayoutCase Layouts[] = {
    {"MainGrid", "", {32, 30, 4, false, false, false, 4, 120}, false},
    {"BigEndian16", "width=16,height=16,unit=16,order=be", {16, 16, 2, true, false, false, 2, 32}, false},
    {"LsbFirst8", "width=8,height=8,unit=8,bits=lsb", {8, 8, 1, false, true, false, 1, 8}, false},
    {"StrideWiderThanTheRow", "width=12, height=10, unit=16, stride=4", {12, 10, 2, false, false, false, 4, 40}, false},
    {"BigEndianLsbFirstWithNext",
     "width=20,height=5,unit=16,order=be,bits=lsb,next=17",
     {20, 5, 2, true, true, false, 4, 17},
     false},
    {"TwoUnitsInverted", "width=64,height=3,order=be,bits=lsb,invert", {64, 3, 4, true, true, false, 8, 24}, true},
    {"Pages", "width=10,height=12,pages", {10, 12, 1, false, true, true, 10, 20}, false},
    {"PagesMsbFirstWithStride",
     "pages=on,width=8,height=8,bits=msb,stride=9,invert=off",
     {8, 8, 1, false, false, true, 9, 9},
     false},
    // A font drawn as one wide picture: glyph rows side by side, 96 bytes a row.
    {"OneWidePicture", "width=5,height=7,unit=8,stride=96,next=1", {5, 7, 1, false, false, false, 96, 1}, false},
};

// One more than a multiple of 4, so that units of 2 or 4 bytes counted from offset 0 don't end
// where the image does.
constexpr std::size_t ImageSize = 301;

class GlyphLayoutMapping : public testing::TestWithParam<LayoutCase> {};

// Walks the pixels of enough glyphs to pass the image's end, and at each one compares the value
// read, then sets the opposite value in a copy and checks what changed.
TEST_P(GlyphLayoutMapping, ReadsAndSetsEveryPixelAsTheOracleDoes)
{
    const LayoutCase& given = GetParam();
    const ParsedLayout parsed = parseGlyphLayout(given.text);
    // An assertion that ends the test, as the next line dereferences the layout.
    ASSERT_TRUE(parsed.layout) << parsed.error;
    const GlyphLayout& layout = *parsed.layout;
    const GlyphOracle::Layout& oracle = given.oracle;
    ASSERT_EQ(layout.width, oracle.width);
    ASSERT_EQ(layout.height, oracle.height);
    EXPECT_EQ(layout.invert, given.invert);
    // A set bit is drawn white unless the layout inverts.
    EXPECT_EQ(drawnWhite(layout, true), !given.invert);

    const auto image = patternBytes(ImageSize);
    int absent = 0;
    // The second offset is no multiple of 2 or 4, so units are also read from unaligned places.
    for (const std::int64_t offset : {0, 3}) {
        // Two glyphs more than fit, so that the last one starts beyond the end: with 120 bytes a
        // glyph, 301 / 120 + 2 is 4, and glyph 3 starts at byte 360. The cap of 40 holds down the
        // picture whose glyphs are 1 byte apart; there the rows 96 bytes apart reach the end
        // instead, row 4 starting at byte 384 or later.
        const std::int64_t glyphs = std::min<std::int64_t>(static_cast<std::int64_t>(ImageSize) / oracle.next + 2, 40);
        for (std::int64_t glyph = 0; glyph < glyphs; ++glyph) {
            for (int y = 0; y < oracle.height; ++y) {
                for (int x = 0; x < oracle.width; ++x) {
                    const auto expected = GlyphOracle::pixel(oracle, image, offset, glyph, x, y);
                    ASSERT_EQ(glyphPixel(layout, image, offset, glyph, x, y), expected)
                        << "offset " << offset << ", glyph " << glyph << ", pixel " << x << "," << y;
                    // Counted to prove at the end that the case did meet pixels without a byte in
                    // the image.
                    absent += expected ? 0 : 1;

                    // Setting the pixel to the other value changes its bit alone.
                    auto edited = image;
                    // A pixel beyond the image has no value, which counts as clear here, so the
                    // test tries to set it and expects a refusal.
                    const bool set = !expected.value_or(false);
                    ASSERT_EQ(setGlyphPixel(layout, edited, offset, glyph, x, y, set), expected.has_value());
                    int changedBits = 0;
                    // Compares whole images, so a stray write far from the pixel is caught as well
                    // as a wrong bit in the right byte.
                    for (std::size_t i = 0; i < image.size(); ++i)
                        changedBits += std::popcount(static_cast<unsigned>(image[i] ^ edited[i]));
                    ASSERT_EQ(changedBits, expected ? 1 : 0) << glyph << ": " << x << "," << y;
                    if (expected) {
                        // One changed bit could still be the wrong one; reading it back through
                        // the oracle settles which it was.
                        ASSERT_EQ(GlyphOracle::pixel(oracle, edited, offset, glyph, x, y), set);
                    }
                }
            }
        }
    }
    EXPECT_GT(absent, 0) << "no glyph ran past the image's end";
}

INSTANTIATE_TEST_SUITE_P(Layouts, GlyphLayoutMapping, testing::ValuesIn(Layouts),
                         [](const auto& layout) { return std::string(layout.param.name); });

// Ties the default layout to the main grid: the same pixel must name the same byte and bit in
// both, and lie beyond the image in both.
TEST(GlyphLayout, TheMainGridsLayoutShowsEachPixelAsTheGridDoes)
{
    const GlyphLayout layout = *parseGlyphLayout("").layout;
    EXPECT_EQ(layout, GlyphLayout{});
    // With offset 880 the glyph's 120 bytes end exactly at 1000, so 999 takes away just the last
    // byte. An image of 5 bytes leaves nearly the whole glyph without bits.
    for (const std::size_t size : {1000u, 999u, 5u}) {
        for (const std::int32_t offset : {0, 3, 880}) {
            for (int y = 0; y < 30; ++y) {
                for (int x = 0; x < 32; ++x) {
                    // Groups of eight pixel columns from column 6, a separator between them.
                    const int col = 6 + 9 * (x / 8) + x % 8;
                    const int row = y + 1;
                    const auto glyph = glyphBit(layout, size, offset, 0, x, y);
                    const auto cell = shownBit(size, offset, col, row);
                    // Must come before the values are used: past it, a bit for the glyph means
                    // there is one for the cell too.
                    ASSERT_EQ(glyph.has_value(), cell.has_value()) << offset << ": " << x << "," << y;
                    if (!glyph)
                        continue;
                    EXPECT_EQ(glyph->index, cell->index);
                    EXPECT_EQ(glyph->bit, cell->bit);
                    EXPECT_EQ(static_cast<std::int64_t>(glyph->index), WordGridOracle::byteIndex(offset, col, row));
                    EXPECT_EQ(glyph->bit, WordGridOracle::bitOf(col, row));
                }
            }
        }
    }
}

// The image has 1000 bytes, so the refusals come from the glyph's own bounds. Without those, x = 8
// would run into the next row and y = 8 into the next glyph, both well inside the image.
TEST(GlyphLayout, PixelsOutsideTheGlyphHaveNoBit)
{
    const GlyphLayout layout = *parseGlyphLayout("width=8,height=8,unit=8").layout;
    const struct {
        std::int64_t offset, glyph;
        int x, y;
    } outside[] = {{0, 0, 8, 0}, {0, 0, 0, 8}, {0, 0, -1, 0}, {0, 0, 0, -1}, {-1, 0, 0, 0}, {0, -1, 0, 0}};
    for (const auto& place : outside)
        EXPECT_FALSE(glyphBit(layout, 1000, place.offset, place.glyph, place.x, place.y))
            << place.offset << " " << place.glyph << " " << place.x << "," << place.y;
}

TEST(GlyphLayout, KeysLeftOutTakeTheirDefaults)
{
    struct Case {
        const char* text;
        GlyphLayout layout;
    };
    // A row is rounded up to whole units and a glyph is its rows: 33 pixels in units of 16 bits
    // take 3 units, 6 bytes, and 30 rows take 180. In pages the stride is the width, and 30 rows
    // need 4 pages, so 4 × 32 is 128. Pages also turn the default bit order to least significant
    // first. The start and first code are read as hexadecimal with or without 0x, the glyph count
    // as decimal.
    const Case cases[] = {
        {"  ", {}},
        {"width=12", {12, 30, 32, false, true, false, false, 4, 120, {}, 0, 256, 0}},
        {"width=33,unit=16", {33, 30, 16, false, true, false, false, 6, 180, {}, 0, 256, 0}},
        {"height=8,stride=5", {32, 8, 32, false, true, false, false, 5, 40, {}, 0, 256, 0}},
        {"pages", {32, 30, 32, false, false, true, false, 32, 128, {}, 0, 256, 0}},
        {"pages,height=8,width=6,bits=msb,invert", {6, 8, 32, false, true, true, true, 6, 6, {}, 0, 256, 0}},
        {"width=1,height=256,unit=8,next=2147483647",
         {1, 256, 8, false, true, false, false, 1, 2147483647, {}, 0, 256, 0}},
        {"width=8,height=8,unit=8,start=1A2b,first=0x20,glyphs=95,descent=1",
         {8, 8, 8, false, true, false, false, 1, 8, 0x1A2B, U' ', 95, 1}},
        {"first=10FFFF,glyphs=1,start=FFFFFFFF",
         {32, 30, 32, false, true, false, false, 4, 120, 0xFFFFFFFF, 0x10FFFF, 1, 0}},
    };
    for (const Case& c : cases) {
        const ParsedLayout parsed = parseGlyphLayout(c.text);
        ASSERT_TRUE(parsed.layout) << c.text << ": " << parsed.error;
        EXPECT_EQ(*parsed.layout, c.layout) << c.text;
    }
}

// The text written leaves out what equals its default, so parsing it again must restore the same
// values.
TEST(GlyphLayout, ItsTextReadsBackAsTheSameLayout)
{
    struct Case {
        const char* text;
        const char* written;
    };
    // Width and height are written even when they are the defaults. A distance of 41 stays because
    // 10 rows of 4 bytes give 40, while a stride of 5 and a distance of 10 vanish for 5 × 16
    // pages, being what those dimensions yield.
    const Case cases[] = {
        {"", "width=32,height=30"},
        {"width=8,height=16,unit=8", "width=8,height=16,unit=8"},
        {"width=12,height=10,unit=16,order=be,bits=lsb,stride=4,next=41",
         "width=12,height=10,unit=16,order=be,bits=lsb,"
         "stride=4,next=41"},
        {"pages,width=6,height=8,bits=msb,invert", "width=6,height=8,pages,bits=msb,invert"},
        {"pages,width=5,height=16,stride=5,next=10", "width=5,height=16,pages"},
        {"width=5,height=7,unit=8,start=0x4b0,first=20,glyphs=96,descent=2",
         "width=5,height=7,unit=8,start=4B0,first=20,glyphs=96,descent=2"},
    };
    for (const Case& c : cases) {
        const GlyphLayout layout = *parseGlyphLayout(c.text).layout;
        EXPECT_EQ(glyphLayoutText(layout), c.written) << c.text;
        const ParsedLayout again = parseGlyphLayout(glyphLayoutText(layout));
        ASSERT_TRUE(again.layout) << c.text << ": " << again.error;
        EXPECT_EQ(*again.layout, layout) << c.text;
    }
}

TEST(GlyphLayout, ATextThatIsNoLayoutIsToldWhatIsWrong)
{
    struct Case {
        const char* text;
        const char* error;
    };
    // Several cases sit one step past a limit: 256 rows of 8388608 bytes span 2147483648, and 257
    // codes from 10FF00 end at 110000. Some keys are valid alone and refused together, whichever
    // comes first, such as pages with a unit or an order.
    const Case cases[] = {
        {"size=8",
         "unknown key 'size'; the keys are width, height, unit, order, bits, stride, next, pages, invert, start, "
         "first, glyphs and descent"},
        {"=8",
         "unknown key ''; the keys are width, height, unit, order, bits, stride, next, pages, invert, start, first, "
         "glyphs and descent"},
        {"width=8,,height=8", "an empty item between commas"},
        {"width=8,", "an empty item between commas"},
        {"width=8,width=9", "'width' is given twice"},
        {"width=0", "'width=0': the width is 1 to 64 pixels"},
        {"width=65", "'width=65': the width is 1 to 64 pixels"},
        {"width=-8", "'width=-8': the width is 1 to 64 pixels"},
        {"width=8px", "'width=8px': the width is 1 to 64 pixels"},
        {"width", "'width': the width is 1 to 64 pixels"},
        {"height=257", "'height=257': the height is 1 to 256 rows"},
        {"unit=12", "'unit=12': the unit is 8, 16 or 32 bits"},
        {"order=middle", "'order=middle': the order is le or be"},
        {"bits=LSB", "'bits=LSB': the bits are msb or lsb"},
        {"stride=0", "'stride=0': a number of bytes from 1 to 2147483647"},
        {"next=2147483648", "'next=2147483648': a number of bytes from 1 to 2147483647"},
        {"pages=yes", "'pages=yes': on or off"},
        {"invert=", "'invert=': on or off"},
        {"width=32,stride=3", "'stride=3': a row takes 4 bytes"},
        {"pages,width=8,stride=7", "'stride=7': a row takes 8 bytes"},
        {"height=256,stride=8388608", "'stride=8388608': a glyph of that stride spans more than 2147483647 bytes"},
        {"pages,unit=8", "pages are read a byte at a time: no unit or order goes with them"},
        {"order=be,pages", "pages are read a byte at a time: no unit or order goes with them"},
        {"start=100000000", "'start=100000000': the start is an offset from 0 to FFFFFFFF"},
        {"start=-1", "'start=-1': the start is an offset from 0 to FFFFFFFF"},
        {"start=0x", "'start=0x': the start is an offset from 0 to FFFFFFFF"},
        {"start=12G", "'start=12G': the start is an offset from 0 to FFFFFFFF"},
        {"first=110000", "'first=110000': the first code is from 0 to 10FFFF"},
        {"glyphs=0", "'glyphs=0': a font has 1 to 1114112 glyphs"},
        {"glyphs=1F", "'glyphs=1F': a font has 1 to 1114112 glyphs"},
        {"first=10FF00,glyphs=257", "the codes from 10FF00 on of 257 glyphs run past 10FFFF"},
        {"descent=256", "'descent=256': the descent is 0 to 255 rows"},
        {"height=8,descent=8", "'descent=8': the glyph has 8 rows"},
    };
    for (const Case& c : cases) {
        const ParsedLayout parsed = parseGlyphLayout(c.text);
        // A refused text must leave no layout behind, not even one built from the items before the
        // bad one.
        EXPECT_FALSE(parsed.layout) << c.text;
        EXPECT_EQ(parsed.error, c.error) << c.text;
    }
}

} // namespace
