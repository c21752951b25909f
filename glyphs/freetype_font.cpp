/*
 * Turns the bytes of a bitmap font into a FontFile by way of FreeType. readFreeTypeFont first
 * settles the face, its size and its character map, then gathers the codes of each glyph, and last
 * renders glyph by glyph, with bitmapInk copying the pixels out. A failure on the way ends in
 * refused, so the caller gets either a font or a sentence saying why there is none.
 */
#include "glyphs/freetype_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <map>
#include <memory>

namespace {

// Larger glyphs fit no cell; within it, a glyph's pixels count in an int.
constexpr unsigned LargestSide = 4096;

struct LibraryDone {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceDone {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using Library = std::unique_ptr<FT_LibraryRec_, LibraryDone>;
using Face = std::unique_ptr<FT_FaceRec_, FaceDone>;

ReadFont refused(std::string_view fileName, std::string_view why)
{
    return {std::nullopt, std::string(fileName) + " is " + std::string(why) + "."};
}

// The glyph's rendered bitmap as ink: one bit a pixel, or, for a font of grey
// levels, the darker half of them.
std::vector<bool> bitmapInk(const FT_Bitmap& bitmap)
{
    const auto width = static_cast<int>(bitmap.width);
    const auto height = static_cast<int>(bitmap.rows);
    std::vector<bool> ink(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // A broken file may give a glyph a size but no bitmap: it has no ink.
    if (bitmap.buffer == nullptr)
        return ink;
    // Fewer than 2 levels would make the threshold 0 and ink every pixel; with 256 levels a pixel
    // is ink from 128 on.
    const int grey = bitmap.num_grays > 1 ? bitmap.num_grays : 2;
    for (int row = 0; row < height; ++row) {
        const unsigned char* line = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        for (int column = 0; column < width; ++column) {
            // A mono row packs eight pixels a byte, the leftmost highest: column 10 is bit 5 of
            // byte 1.
            const bool inked = bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? (line[column / 8] >> (7 - column % 8) & 1) != 0
                                                                       : line[column] >= grey / 2;
            ink[FontGlyph::inkIndex(width, column, row)] = inked;
        }
    }
    return ink;
}

} // namespace

ReadFont readFreeTypeFont(std::span<const std::uint8_t> bytes, std::string_view fileName)
{
    FT_Library rawLibrary = nullptr;
    if (FT_Init_FreeType(&rawLibrary) != 0)
        return refused(fileName, "not readable: FreeType could not start");
    const Library library(rawLibrary);
    // FreeType reads from `bytes` without copying them, so they must outlive the face.
    FT_Face rawFace = nullptr;
    // FreeType's sizes are 32 bits wide on Windows.
    if (bytes.size() > INT32_MAX ||
        FT_New_Memory_Face(library.get(), bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &rawFace) != 0)
        return refused(fileName, "no font that this program reads (PSF, BDF or PCF)");
    // Declared after the library, so released before it: FT_Done_FreeType also frees the faces
    // still open.
    const Face face(rawFace);
    if (FT_IS_SCALABLE(face) || face->num_fixed_sizes < 1 || FT_Select_Size(face.get(), 0) != 0)
        return refused(fileName, "no bitmap font");
    // FreeType selects only a Unicode map by itself; with no map chosen, no code would be found.
    if (face->charmap == nullptr && face->num_charmaps > 0)
        FT_Set_Charmap(face.get(), face->charmaps[0]);

    // A glyph may stand for several codes.
    std::map<FT_UInt, std::vector<char32_t>> codes;
    FT_UInt index = 0;
    // FreeType sets the index to 0 after the last code, which ends the loop.
    for (FT_ULong code = FT_Get_First_Char(face.get(), &index); index != 0;
         code = FT_Get_Next_Char(face.get(), code, &index))
        codes[index].push_back(static_cast<char32_t>(code));

    FontFile font;
    // The descender is in 64ths of a pixel and negative below the baseline: -192 gives 3 rows.
    font.descent = static_cast<int>(-face->size->metrics.descender / 64);
    for (auto& [glyphIndex, glyphCodes] : codes) {
        if (FT_Load_Glyph(face.get(), glyphIndex, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0)
            return refused(fileName, "a font whose glyph " + std::to_string(glyphIndex) + " FreeType cannot read");
        // FreeType reuses this slot for the next glyph, so what is needed is copied before the
        // loop goes on.
        const FT_GlyphSlot slot = face->glyph;
        if (slot->bitmap.width > LargestSide || slot->bitmap.rows > LargestSide)
            return refused(fileName, "a font of glyphs larger than " + std::to_string(LargestSide) + " pixels");
        FontGlyph& glyph = font.glyphs.emplace_back();
        glyph.codes = std::move(glyphCodes);
        glyph.width = static_cast<int>(slot->bitmap.width);
        glyph.height = static_cast<int>(slot->bitmap.rows);
        glyph.x = slot->bitmap_left;
        // bitmap_top counts rows from the baseline up to the top edge: 10 with a height of 12
        // gives -2, a foot two rows below the baseline.
        glyph.y = slot->bitmap_top - glyph.height;
        glyph.ink = bitmapInk(slot->bitmap);
    }
    return {std::move(font), {}};
}
