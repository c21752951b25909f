/*
 * Works out one pixel at a time straight from the image's bytes. For pages, pixel reads a single
 * byte; otherwise unitAt gathers a whole unit and a mask of the bits that have real bytes behind
 * them. The mask lets a unit cut off by the image's end still yield the pixels it has.
 */
#include "tests/support/glyph_oracle.h"

namespace GlyphOracle {

namespace {

// A unit as one number, and which of its bits came from bytes the image has.
struct Unit {
    std::uint64_t value = 0;
    std::uint64_t present = 0;
};

// Bytes 12 34 give 0x1234 big-endian and 0x3412 little-endian. If the second lies past the end,
// big-endian gives value 0x1200 with present 0xFF00.
Unit unitAt(std::span<const std::uint8_t> image, std::int64_t start, int bytes, bool bigEndian)
{
    Unit unit;
    for (int i = 0; i < bytes; ++i) {
        const std::int64_t index = start + i;
        const bool there = index >= 0 && index < static_cast<std::int64_t>(image.size());
        const std::uint64_t byte = there ? image[static_cast<std::size_t>(index)] : 0;
        const std::uint64_t mask = there ? 0xFF : 0;
        if (bigEndian) {
            unit.value = unit.value << 8 | byte;
            unit.present = unit.present << 8 | mask;
        } else {
            unit.value |= byte << (8 * i);
            unit.present |= mask << (8 * i);
        }
    }
    return unit;
}

} // namespace

std::optional<bool> pixel(const Layout& layout, std::span<const std::uint8_t> image, std::int64_t offset,
                          std::int64_t glyph, int x, int y)
{
    const std::int64_t start = offset + glyph * layout.next;
    if (layout.pages) {
        // With y = 10 and x = 3 this is byte 3 of the second page, and the pixel is 2 down in it.
        const std::int64_t index = start + (y / 8) * layout.stride + x;
        if (index >= static_cast<std::int64_t>(image.size()))
            return std::nullopt;
        const std::uint8_t column = image[static_cast<std::size_t>(index)];
        const int down = y % 8;
        return layout.lsbFirst ? (column >> down & 1) != 0 : (column << down & 0x80) != 0;
    }
    const int unitBits = 8 * layout.unitBytes;
    const Unit unit = unitAt(image, start + y * layout.stride + (x / unitBits) * layout.unitBytes, layout.unitBytes,
                             layout.bigEndian);
    const int fromLeft = x % unitBits;
    // For 16-bit units, x = 19 falls in the second unit, 3 from the left: bit 3 when lsbFirst,
    // else bit 12.
    const int bit = layout.lsbFirst ? fromLeft : unitBits - 1 - fromLeft;
    if ((unit.present >> bit & 1) == 0)
        return std::nullopt;
    return (unit.value >> bit & 1) != 0;
}

} // namespace GlyphOracle
