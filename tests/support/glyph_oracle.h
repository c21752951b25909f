#pragma once

#include <cstdint>
#include <optional>
#include <span>

// What a glyph layout shows of an image, worked out apart from the program's
// code: a row is read unit by unit, each unit's bytes put together into the
// number a little- or big-endian machine would load, and the pixels taken from
// that number's bits; a page is a byte whose bits run down a column.
namespace GlyphOracle {

struct Layout {
    int width, height;
    int unitBytes; // 1, 2 or 4; unused in pages
    bool bigEndian;
    bool lsbFirst;
    bool pages;
    std::int64_t stride, next;
};

// Whether pixel (x, y) of glyph `glyph` from `offset` is set; none when the
// byte holding it lies beyond the image's end.
std::optional<bool> pixel(const Layout& layout, std::span<const std::uint8_t> image, std::int64_t offset,
                          std::int64_t glyph, int x, int y);

} // namespace GlyphOracle
