#pragma once

#include "document/image_bit.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// How a font's glyphs lie in the image: the shape of a glyph and which byte and
// bit hold each of its pixels. The defaults are the main grid's: one 30-row
// glyph of 32-bit little-endian words, the most significant bit leftmost.
struct GlyphLayout {
    int width = 32;  // pixels, 1 to 64
    int height = 30; // rows, 1 to 256
    // A row is read as consecutive units of this many bits, each unit's bytes
    // making one number in little- or big-endian order.
    int unitBits = 32;
    bool bigEndian = false;
    // Each unit's pixels from its most significant bit on, or its least; in
    // pages, bit 7 or bit 0 at the top.
    bool msbFirst = true;
    // Each byte a column of 8 pixels, a glyph ceil(height / 8) pages of `width`
    // bytes, rather than rows of units.
    bool pages = false;
    bool invert = false;     // a set bit is drawn black rather than white
    std::int64_t stride = 4; // bytes from one row (or page) to the next
    std::int64_t next = 120; // bytes from one glyph to the next

    // The font's code map, tied to the bytes rather than to the view: the
    // glyph at `start` + k × next stands for code `first` + k, for k below
    // `glyphs`. Without a start the font starts wherever its reader does (the
    // command line's offset).
    std::optional<std::int64_t> start;
    char32_t first = 0; // a Unicode code point
    std::int64_t glyphs = 256;
    int descent = 0; // rows below the baseline, 0 to height - 1

    bool operator==(const GlyphLayout&) const = default;
};

// A layout read from its text, or what is wrong with the text.
struct ParsedLayout {
    std::optional<GlyphLayout> layout;
    std::string error; // names the key or the value at fault
};

// Reads `key=value` pairs joined by commas, every key optional: width, height,
// unit (8, 16, 32), order (le, be), bits (msb, lsb), stride, next, pages and
// invert (on or off, or the key alone for on), and the code map's start and
// first (hexadecimal, as offsets and codes are everywhere), glyphs and descent.
// An empty text is the main grid's layout.
ParsedLayout parseGlyphLayout(std::string_view text);

// A text that reads back as `layout`: its width and height, and of the other
// keys only those whose values differ from what leaving them out gives.
std::string glyphLayoutText(const GlyphLayout& layout);

// The bytes from a glyph's first byte to one past its last.
std::int64_t glyphBytes(const GlyphLayout& layout);

// The byte and bit behind pixel (x, y) of glyph `glyph`, which starts at
// `offset` + `glyph` × next; none outside the glyph and for bytes beyond the
// image's end.
std::optional<ImageBit> glyphBit(const GlyphLayout& layout, std::size_t imageSize, std::int64_t offset,
                                 std::int64_t glyph, int x, int y);

// Whether that pixel's bit is set; none where it has no byte.
std::optional<bool> glyphPixel(const GlyphLayout& layout, std::span<const std::uint8_t> image, std::int64_t offset,
                               std::int64_t glyph, int x, int y);

// Sets or clears that pixel's bit; false, changing nothing, where it has no byte.
bool setGlyphPixel(const GlyphLayout& layout, std::span<std::uint8_t> image, std::int64_t offset, std::int64_t glyph,
                   int x, int y, bool set);

// Whether a pixel whose bit is `set` is drawn white.
inline bool drawnWhite(const GlyphLayout& layout, bool set)
{
    return set != layout.invert;
}
