#pragma once

#include "view/glyph_layout.h"

#include <QImage>

#include <cstdint>
#include <optional>
#include <span>

// A run of glyphs as one picture, a pixel for each bit: the glyphs side by side
// with no gap, `columns` of them a line, the last line left-aligned.
struct GlyphSheet {
    GlyphLayout layout;
    std::int64_t offset = 0; // where the first glyph starts
    std::int64_t count = 1;
    std::int64_t columns = 1; // at most `count`

    std::int64_t pictureWidth() const { return columns * layout.width; }
    std::int64_t pictureHeight() const { return (count + columns - 1) / columns * layout.height; }
};

// The glyphs drawn white for a set bit and black for a clear one (the other way
// round when the layout inverts), transparent where the bit's byte is beyond
// the image's end. A null picture when there is not the memory for it.
QImage glyphPicture(const GlyphSheet& sheet, std::span<const std::uint8_t> image);

// Sets each glyph's bits from a picture of the sheet's size: a pixel lighter
// than mid-grey is drawn white, and takes the bit that is drawn white. The
// first glyph that reaches past the image's end, if any; the image is then
// partly changed.
std::optional<std::int64_t> takeGlyphPicture(const GlyphSheet& sheet, const QImage& picture,
                                             std::span<std::uint8_t> image);
