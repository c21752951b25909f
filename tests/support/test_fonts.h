#pragma once

#include "glyphs/font_glyphs.h"
#include "glyphs/glyph_layout.h"

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

// Fonts the tests make for themselves, from 5 × 7 to 16 × 32, in rows of
// every unit and in pages, each with its own code map; each glyph's ink is
// a pattern of its font, glyph and pixel, written into an image whose other
// bytes are noise.
struct TestFont {
    const char* name; // a C identifier too, for the headers made of it
    const char* layout;
};

inline constexpr TestFont TestFonts[] = {
    {"Pages5x7", "pages,width=5,height=7,bits=lsb,start=A,first=20,glyphs=96,descent=1"},
    {"Rows6x8", "width=6,height=8,unit=8,start=3,first=21,glyphs=94,descent=1"},
    {"Rows8x8FromZero", "width=8,height=8,unit=8,glyphs=256"},
    {"Pages8x8MsbTop", "pages,width=8,height=8,bits=msb,start=64,first=41,glyphs=26"},
    {"Rows8x16Inverted", "width=8,height=16,unit=8,invert,start=14,first=20,glyphs=96,descent=4"},
    {"Rows12x16BigEndian", "width=12,height=16,unit=16,order=be,start=7,first=410,glyphs=80,descent=3"},
    {"Pages10x16", "pages,width=10,height=16,bits=lsb,first=20,glyphs=64,descent=3"},
    {"Rows16x32", "width=16,height=32,unit=16,start=28,first=30,glyphs=10,descent=6"},
    {"Pages16x32", "pages,width=16,height=32,first=20,glyphs=40,descent=8"},
    {"Words32x30Greek", "width=32,height=30,first=3B1,glyphs=25,descent=5"},
};

inline GlyphLayout testFontLayout(const TestFont& font)
{
    const ParsedLayout parsed = parseGlyphLayout(font.layout);
    if (!parsed.layout)
        throw std::logic_error(parsed.error);
    return *parsed.layout;
}

// Whether pixel (x, y) of glyph `glyph` of the font numbered `font` is ink:
// a pattern no two glyphs share, with both blank and full rows among them.
inline bool testInk(std::size_t font, std::int64_t glyph, int x, int y)
{
    auto mixed =
        static_cast<std::uint64_t>(glyph) * 0x9E3779B97F4A7C15u ^
        (static_cast<std::uint64_t>(font) << 40 | static_cast<std::uint64_t>(y) << 8 | static_cast<std::uint64_t>(x));
    mixed ^= mixed >> 29;
    mixed *= 0xBF58476D1CE4E5B9u;
    mixed ^= mixed >> 32;
    return (mixed & 3) == 0 || (y + static_cast<int>(glyph)) % 7 == 0;
}

// The image holding the font numbered `font` at its start, 13 bytes of noise
// after its last glyph.
inline std::vector<std::uint8_t> testFontImage(std::size_t font)
{
    const GlyphLayout layout = testFontLayout(TestFonts[font]);
    const FontGlyphs glyphs = fontGlyphs(layout, 0);
    std::vector<std::uint8_t> image(
        static_cast<std::size_t>(glyphs.offset(glyphs.count - 1) + glyphBytes(layout) + 13));
    std::uint32_t noise = 0x12345678u + static_cast<std::uint32_t>(font);
    for (auto& byte : image) {
        noise = noise * 1103515245u + 12345u;
        byte = static_cast<std::uint8_t>(noise >> 16);
    }
    for (std::int64_t glyph = 0; glyph < glyphs.count; ++glyph)
        for (int y = 0; y < layout.height; ++y)
            for (int x = 0; x < layout.width; ++x)
                setGlyphPixel(layout, image, glyphs.start, glyph, x, y, testInk(font, glyph, x, y) != layout.invert);
    return image;
}
