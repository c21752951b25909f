/*
 * Ties a glyph layout to a place in an image and answers questions about the glyphs there.
 * fontRefusal() is the gate: it checks the codes and the extent of the whole font, after which
 * isInk() may read its pixels. glyphInImage() checks a single glyph instead, whatever the font's
 * count.
 */
#include "glyphs/font_glyphs.h"

#include "glyphs/glyph_codes.h"

#include <cinttypes>
#include <cstdio>

FontGlyphs fontGlyphs(const GlyphLayout& layout, std::int64_t readerOffset)
{
    return {layout, fontStart(layout, readerOffset), layout.glyphs};
}

namespace {

std::string hexadecimal(std::int64_t value)
{
    char text[24];
    std::snprintf(text, sizeof text, "%" PRIX64, value);
    return text;
}

} // namespace

std::optional<std::string> fontRefusal(const FontGlyphs& font, std::size_t imageSize, std::string_view imageName)
{
    // The end is exclusive: 256 glyphs from 0x10FF00 reach exactly 0x110000 and pass, 257 do not.
    if (font.count < 1 || font.layout.first + font.count > 0x110000)
        return "The codes of " + std::to_string(font.count) + " glyphs from " + codeText(font.layout.first) +
               " run past U+10FFFF.";
    const auto size = static_cast<std::int64_t>(imageSize);
    const std::int64_t bytes = glyphBytes(font.layout);
    const std::string name(imageName);
    if (font.start < 0 || font.start + bytes > size)
        return "The font's first glyph, at " + hexadecimal(font.start) + ", reaches past the end of " + name + ".";
    // The last glyph needs its own bytes but not a full step: 16-byte glyphs 32 apart in 80 bytes
    // give (80 - 16) / 32 + 1 = 3, the third ending at 80.
    const std::int64_t fitting = (size - bytes - font.start) / font.layout.next + 1;
    if (fitting < font.count)
        return std::to_string(font.count) + " glyphs from " + hexadecimal(font.start) + " reach past the end of " +
               name + ": " + std::to_string(fitting) + " fit (glyphs=" + std::to_string(fitting) + ").";
    return std::nullopt;
}

bool glyphInImage(const FontGlyphs& font, std::int64_t glyph, std::size_t imageSize)
{
    const std::int64_t offset = font.offset(glyph);
    return offset >= 0 && offset + glyphBytes(font.layout) <= static_cast<std::int64_t>(imageSize);
}

bool isInk(const FontGlyphs& font, std::span<const std::uint8_t> image, std::int64_t glyph, int x, int y)
{
    return drawnWhite(font.layout, glyphPixel(font.layout, image, font.start, glyph, x, y).value_or(false));
}

std::optional<std::int64_t> glyphOfCode(const FontGlyphs& font, char32_t code)
{
    // With first 0x20 and 96 glyphs, code 0x41 is glyph 33, and 0x80 is one past the last.
    if (code < font.layout.first || code - font.layout.first >= font.count)
        return std::nullopt;
    return std::int64_t{code - font.layout.first};
}
