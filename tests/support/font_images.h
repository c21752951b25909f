#pragma once

#include "glyphs/glyph_layout.h"
#include "tests/support/bitmap_font.h"

#include <cstdint>
#include <span>
#include <vector>

// Firmware-like bytes: a seeded mix of code (16-bit instructions of a small
// processor), strings, pointer tables, runs of 0x00 and 0xFF and packed data.
std::vector<std::uint8_t> firmwareFiller(std::size_t size, std::uint32_t seed);

// A font as it lies in an image: from `offset`, its glyphs in `layout`.
struct PlacedFont {
    std::int64_t offset = 0;
    GlyphLayout layout;
    BitmapFont font;
};

struct HiddenFonts {
    std::vector<std::uint8_t> bytes;
    std::vector<PlacedFont> fonts;
};

struct FontToPlace {
    BitmapFont font;
    GlyphLayout layout;
};

// `fillerSize` bytes of filler with the fonts written in, each at a seeded
// offset of its own part of the image, in order.
HiddenFonts imageWithFonts(std::size_t fillerSize, const std::vector<FontToPlace>& fonts, std::uint32_t seed);

// Whether `layout` from `offset` draws the font's glyphs as the font's own
// layout does from one of its glyphs on: every pixel the same, where pixels
// beyond either's size count as blank (so blank padding on the right or at the
// bottom makes no difference), for the first `glyphs` glyphs from there at most.
bool drawsFont(std::span<const std::uint8_t> image, const PlacedFont& font, std::int64_t offset,
               const GlyphLayout& layout, std::int64_t glyphs = 64);
