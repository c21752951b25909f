#pragma once

#include "glyphs/glyph_layout.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The glyphs a font file is made of: `count` of them from `start`, glyph k
// standing for code first + k as the layout's code map has it.
struct FontGlyphs {
    GlyphLayout layout;
    std::int64_t start = 0;
    std::int64_t count = 1;

    char32_t code(std::int64_t glyph) const { return static_cast<char32_t>(layout.first + glyph); }
    std::int64_t offset(std::int64_t glyph) const { return start + glyph * layout.next; }
};

// The font's glyphs by its layout: all of its `glyphs` from its start, or
// where the reader starts when the layout gives none.
FontGlyphs fontGlyphs(const GlyphLayout& layout, std::int64_t readerOffset);

// The font as the windows see it: where the layout gives no start, from the
// image's first byte, so that its codes never follow the view.
inline FontGlyphs viewedFont(const GlyphLayout& layout)
{
    return fontGlyphs(layout, 0);
}

// Why the font cannot be written from the image named `imageName` of
// `imageSize` bytes: a glyph reaching past the image's end, or codes past
// 10FFFF.
std::optional<std::string> fontRefusal(const FontGlyphs& font, std::size_t imageSize, std::string_view imageName);

// Whether all of glyph `glyph`'s bytes lie in an image of `imageSize` bytes.
bool glyphInImage(const FontGlyphs& font, std::int64_t glyph, std::size_t imageSize);

// Whether pixel (x, y) of glyph `glyph` is ink: a set bit, or a clear one
// when the layout inverts. The font must have passed fontRefusal().
bool isInk(const FontGlyphs& font, std::span<const std::uint8_t> image, std::int64_t glyph, int x, int y);

// The glyph whose code is `code`; none when the font has none.
std::optional<std::int64_t> glyphOfCode(const FontGlyphs& font, char32_t code);
