/*
 * Checks the generated font headers by reading their arrays back and comparing every pixel with
 * testInk(). One index ties it together: it picks the font in TestFonts, its row in the header
 * table and its ink, so the table must keep the order of TestFonts. The first test reads the byte
 * arrays through both languages' tables, the second follows the GFX structures from the C++ one.
 */
#include "tests/support/test_fonts.h"

#include "test_font_headers.h"

#include <gtest/gtest.h>

// Defined in a C file, so it needs C linkage to be found. The table is static in the header, which
// gives the C file a copy of its own to return.
extern "C" const TestFontHeader* testFontHeadersInC(void);

namespace {

class FontHeader : public testing::TestWithParam<std::size_t> {};

// The bytes as the image holds them, read in the font's own layout, one glyph
// after another.
TEST_P(FontHeader, HoldsTheImagesGlyphsInCAndInCpp)
{
    const std::size_t index = GetParam();
    const FontGlyphs font = fontGlyphs(testFontLayout(TestFonts[index]), 0);
    // The arrays hold the glyphs without gaps, whatever their spacing in the image, so the step to
    // the next glyph becomes the glyph's own size.
    GlyphLayout packed = font.layout;
    packed.next = glyphBytes(packed);
    const auto image = testFontImage(index);
    for (const TestFontHeader* header : {&testFontHeaders[index], &testFontHeadersInC()[index]}) {
        SCOPED_TRACE(header == &testFontHeaders[index] ? "C++" : "C");
        for (const std::uint8_t* bytes : {header->bytes, header->gfxBytes}) {
            ASSERT_EQ(header->size, static_cast<unsigned long>(font.count * packed.next));
            const std::span<const std::uint8_t> array(bytes, header->size);
            for (std::int64_t glyph = 0; glyph < font.count; ++glyph)
                for (int y = 0; y < packed.height; ++y)
                    for (int x = 0; x < packed.width; ++x)
                        ASSERT_EQ(drawnWhite(packed, *glyphPixel(packed, array, 0, glyph, x, y)),
                                  testInk(index, glyph, x, y))
                            << glyph << " " << x << "," << y;
        }
    }
}

// Each glyph's entry gives its place in the bitmaps and its cell on the
// baseline; drawn as GFX's drawChar() reads the bits, it is the image's glyph.
TEST_P(FontHeader, GfxGlyphTablePlacesEachGlyphInItsBitmap)
{
    const std::size_t index = GetParam();
    const FontGlyphs font = fontGlyphs(testFontLayout(TestFonts[index]), 0);
    const GlyphLayout& layout = font.layout;
    const TestFontHeader& header = testFontHeaders[index];
    const GFXfont& gfx = *header.gfxFont;
    EXPECT_EQ(gfx.bitmap, header.gfxBitmaps);
    EXPECT_EQ(gfx.glyph, header.gfxGlyphs);
    EXPECT_EQ(gfx.first, font.code(0));
    EXPECT_EQ(gfx.last, font.code(font.count - 1));
    EXPECT_EQ(gfx.yAdvance, layout.height);
    // Bitmaps must follow one another in glyph order without gaps.
    std::size_t expectedOffset = 0;
    for (std::int64_t glyph = 0; glyph < font.count; ++glyph) {
        const GFXglyph& entry = gfx.glyph[glyph];
        ASSERT_EQ(entry.bitmapOffset, expectedOffset) << glyph;
        EXPECT_EQ(entry.width, layout.width);
        EXPECT_EQ(entry.height, layout.height);
        EXPECT_EQ(entry.xAdvance, layout.width);
        EXPECT_EQ(entry.xOffset, 0);
        // Counted downwards from the baseline to the top row: height 16 and descent 4 give -12.
        EXPECT_EQ(entry.yOffset, layout.descent - layout.height);
        // As drawChar(): a byte fetched every 8 pixels, its top bit first.
        const std::uint8_t* bits = gfx.bitmap + entry.bitmapOffset;
        // Each glyph starts on a fresh byte, but its rows run on without padding: 5 × 7 pixels are
        // 35 bits, in 5 bytes.
        std::uint8_t byte = 0;
        int bit = 0;
        for (int y = 0; y < entry.height; ++y)
            for (int x = 0; x < entry.width; ++x) {
                if ((bit++ & 7) == 0)
                    byte = *bits++;
                ASSERT_EQ((byte & 0x80) != 0, testInk(index, glyph, x, y)) << glyph << " " << x << "," << y;
                byte = static_cast<std::uint8_t>(byte << 1);
            }
        expectedOffset += static_cast<std::size_t>(bits - (gfx.bitmap + entry.bitmapOffset));
    }
    // No bytes may be left over after the last glyph.
    EXPECT_EQ(expectedOffset, header.gfxBitmapsSize);
}

INSTANTIATE_TEST_SUITE_P(TestFonts, FontHeader, testing::Range<std::size_t>(0, std::size(TestFonts)),
                         [](const testing::TestParamInfo<std::size_t>& font) { return TestFonts[font.param].name; });

} // namespace
