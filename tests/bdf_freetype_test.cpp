/*
 * Writes each test font out as BDF text in memory and reads it back through FreeType, so that an
 * independent parser judges the writer. The font's index is the test parameter; it picks the
 * layout, the image and the name. The font-wide facts are checked first, then a size and a charmap
 * are selected, which the glyph lookups and loads after them rely on. Each bitmap is compared
 * pixel by pixel with testInk.
 */
#include "glyphs/bdf_writer.h"
#include "tests/support/test_fonts.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BDF_H
#include FT_FONT_FORMATS_H

#include <memory>
#include <string>

namespace {

struct FreeTypeLibrary {
    FT_Library library = nullptr;
    FreeTypeLibrary() { EXPECT_EQ(FT_Init_FreeType(&library), 0); }
    ~FreeTypeLibrary() { FT_Done_FreeType(library); }
    FreeTypeLibrary(const FreeTypeLibrary&) = delete;
    FreeTypeLibrary& operator=(const FreeTypeLibrary&) = delete;
};

using Face = std::unique_ptr<FT_FaceRec, decltype(&FT_Done_Face)>;

// Gives integer and atom properties alike as text, so one string comparison serves both. A
// property that is missing or of another type becomes "(none)", which then shows in the failure
// message.
std::string property(FT_Face face, const char* name)
{
    BDF_PropertyRec value{};
    if (FT_Get_BDF_Property(face, name, &value) != 0)
        return "(none)";
    switch (value.type) {
    case BDF_PROPERTY_TYPE_ATOM:
        // A null atom must not reach the std::string constructor, so it reads as empty.
        return value.u.atom ? value.u.atom : "";
    case BDF_PROPERTY_TYPE_INTEGER:
        return std::to_string(value.u.integer);
    case BDF_PROPERTY_TYPE_CARDINAL:
        return std::to_string(value.u.cardinal);
    default:
        return "(none)";
    }
}

class BdfReadByFreeType : public testing::TestWithParam<std::size_t> {};

// FreeType's own BDF reader finds every glyph under its code, of the cell's
// size on the layout's baseline, with the image's ink.
TEST_P(BdfReadByFreeType, FindsEveryGlyphsBitsUnderItsCode)
{
    const std::size_t index = GetParam();
    const auto image = testFontImage(index);
    const FontGlyphs font = fontGlyphs(testFontLayout(TestFonts[index]), 0);
    const GlyphLayout& layout = font.layout;
    const std::string bdf = bdfFont(font, image, TestFonts[index].name);

    const FreeTypeLibrary freeType;
    FT_Face opened = nullptr;
    // FreeType reads from this buffer without copying it, so bdf must outlive the face.
    ASSERT_EQ(FT_New_Memory_Face(freeType.library, reinterpret_cast<const FT_Byte*>(bdf.data()),
                                 static_cast<FT_Long>(bdf.size()), 0, &opened),
              0);
    // Declared after freeType and bdf, so it is destroyed before them: FT_Done_FreeType also frees
    // the library's remaining faces, and a later FT_Done_Face would free this one twice.
    const Face face(opened, &FT_Done_Face);
    EXPECT_STREQ(FT_Get_Font_Format(face.get()), "BDF");
    const char* registry = nullptr;
    const char* encoding = nullptr;
    ASSERT_EQ(FT_Get_BDF_Charset_ID(face.get(), &encoding, &registry), 0);
    EXPECT_STREQ(registry, "ISO10646");
    EXPECT_STREQ(encoding, "1");
    EXPECT_EQ(property(face.get(), "PIXEL_SIZE"), std::to_string(layout.height));
    EXPECT_EQ(property(face.get(), "FONT_ASCENT"), std::to_string(layout.height - layout.descent));
    EXPECT_EQ(property(face.get(), "FONT_DESCENT"), std::to_string(layout.descent));
    ASSERT_EQ(face->num_fixed_sizes, 1);
    EXPECT_EQ(face->available_sizes[0].height, layout.height);
    EXPECT_EQ(face->available_sizes[0].width, layout.width);
    ASSERT_EQ(FT_Select_Size(face.get(), 0), 0);
    ASSERT_EQ(FT_Select_Charmap(face.get(), FT_ENCODING_UNICODE), 0);

    for (std::int64_t glyph = 0; glyph < font.count; ++glyph) {
        const char32_t code = font.code(glyph);
        SCOPED_TRACE(static_cast<unsigned>(code));
        const FT_UInt glyphIndex = FT_Get_Char_Index(face.get(), code);
        // Index 0 is FreeType's missing glyph.
        ASSERT_NE(glyphIndex, 0u);
        ASSERT_EQ(FT_Load_Glyph(face.get(), glyphIndex, FT_LOAD_DEFAULT), 0);
        const FT_GlyphSlot slot = face->glyph;
        ASSERT_EQ(slot->format, FT_GLYPH_FORMAT_BITMAP);
        const FT_Bitmap& bitmap = slot->bitmap;
        ASSERT_EQ(bitmap.pixel_mode, FT_PIXEL_MODE_MONO);
        ASSERT_EQ(bitmap.width, static_cast<unsigned>(layout.width));
        ASSERT_EQ(bitmap.rows, static_cast<unsigned>(layout.height));
        EXPECT_EQ(slot->bitmap_left, 0);
        EXPECT_EQ(slot->bitmap_top, layout.height - layout.descent);
        // The advance is in 64ths of a pixel: a width of 8 gives 512.
        EXPECT_EQ(slot->advance.x, layout.width * 64);
        for (int y = 0; y < layout.height; ++y)
            for (int x = 0; x < layout.width; ++x) {
                // Rows are pitch bytes apart and the leftmost pixel is the highest bit: x = 10 is
                // in byte 1, shifted right by 5.
                const unsigned char byte = bitmap.buffer[y * bitmap.pitch + x / 8];
                ASSERT_EQ((byte >> (7 - x % 8) & 1) != 0, testInk(index, glyph, x, y)) << x << "," << y;
            }
    }
    // No code outside the font has a glyph.
    EXPECT_EQ(FT_Get_Char_Index(face.get(), font.code(font.count)), 0u);
    // Code 0 has no predecessor; the unsigned subtraction would wrap round.
    if (font.code(0) > 0) {
        EXPECT_EQ(FT_Get_Char_Index(face.get(), font.code(0) - 1), 0u);
    }
}

// The range excludes its end, so each index is valid. GoogleTest needs the names to be unique, of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(TestFonts, BdfReadByFreeType, testing::Range<std::size_t>(0, std::size(TestFonts)),
                         [](const testing::TestParamInfo<std::size_t>& font) { return TestFonts[font.param].name; });

} // namespace
