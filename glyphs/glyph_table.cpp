/*
 * Arithmetic between widget pixels, table cells and image bytes. The counts of columns and rows
 * come from the widget's size, and the drawing positions, hit tests and offsets are all derived
 * from them, so a change to the pitch or to columns() shifts drawing and hits together. The scroll
 * is taken off when placing a glyph and added back when looking one up.
 */
#include "glyphs/glyph_table.h"

#include <algorithm>

int GlyphTable::columns() const
{
    // The last glyph's gap line may fall beyond the width.
    return std::max(1, (width - addressWidth + Gap) / columnPitch());
}

int GlyphTable::rows() const
{
    return std::max(1, (height + rowPitch() - 1) / rowPitch());
}

int GlyphTable::wholeRows() const
{
    return std::max(1, (height + Gap) / rowPitch());
}

// The last gap line may fall beyond the width, and the last row's below the
// height.
int GlyphTable::hiddenWidth() const
{
    return std::max(0, addressWidth + columns() * columnPitch() - Gap - width);
}

int GlyphTable::hiddenHeight() const
{
    return std::max(0, glyphHeight() - height);
}

void GlyphTable::clampScroll()
{
    scrollX = std::clamp(scrollX, 0, hiddenWidth());
    scrollY = std::clamp(scrollY, 0, hiddenHeight());
}

int GlyphTable::glyphX(std::int64_t glyph) const
{
    return addressWidth + static_cast<int>(glyph % columns()) * columnPitch() - scrollX;
}

int GlyphTable::glyphY(std::int64_t glyph) const
{
    return static_cast<int>(glyph / columns()) * rowPitch() - scrollY;
}

std::optional<GlyphTable::Hit> GlyphTable::hitAt(int x, int y) const
{
    // Checked before the scroll is added, or a glyph scrolled under the address column could be
    // hit there.
    if (x < addressWidth || y < 0)
        return std::nullopt;
    const int fromLeft = x - addressWidth + scrollX;
    const int fromTop = y + scrollY;
    const int column = fromLeft / columnPitch();
    const int row = fromTop / rowPitch();
    const int inX = fromLeft % columnPitch();
    const int inY = fromTop % rowPitch();
    if (column >= columns() || inX >= glyphWidth() || inY >= glyphHeight())
        return std::nullopt;
    return Hit{std::int64_t{row} * columns() + column, inX / zoom, inY / zoom};
}

bool GlyphTable::touches(std::int64_t offset, std::int64_t glyph, std::size_t first, std::size_t end) const
{
    const std::int64_t start = offset + glyph * layout.next;
    return start < static_cast<std::int64_t>(end) && start + glyphBytes(layout) > static_cast<std::int64_t>(first);
}

std::int64_t GlyphTable::offsetShowing(std::int64_t offset, std::int64_t byte) const
{
    // At least 1, as rowsFor divides by it.
    const std::int64_t step = std::max<std::int64_t>(rowBytes(), 1);
    const std::int64_t shown = wholeRows() * step;
    const auto rowsFor = [step](std::int64_t bytes) { return (bytes + step - 1) / step; };
    if (byte < offset)
        return offset - rowsFor(offset - byte) * step;
    // The + 1 brings the byte itself into view: with rows of 64 bytes, four of them whole, and
    // offset 0, byte 256 needs (1 + 63) / 64 = 1 row more.
    if (byte >= offset + shown)
        return offset + rowsFor(byte - (offset + shown) + 1) * step;
    return offset;
}

std::int64_t GlyphTable::jumpTarget(std::int64_t offset, std::int64_t byte, std::int64_t last) const
{
    const std::int64_t step = layout.next;
    const std::int64_t first = offset % step;
    if (byte <= first)
        return first;
    // Half a step added rounds to the nearest: from offset 35 with a step of 16, `first` is 3, and
    // byte 44 gives 3 + 49 / 16 * 16 = 51.
    const std::int64_t nearest = first + (byte - first + step / 2) / step * step;
    return std::min(nearest, first + (last - first) / step * step);
}
