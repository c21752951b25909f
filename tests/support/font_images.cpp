/*
 * Makes firmware-like bytes, writes fonts into them at known places and tells whether a layout
 * found there draws such a font. The random choices come from seeded generators, so that a test
 * sees the same image on each run with the same standard library. The order and number of draws
 * are part of that: one more draw in an append function changes the filler after it.
 */
#include "tests/support/font_images.h"

#include <algorithm>
#include <array>
#include <random>
#include <string_view>

namespace {

using Random = std::mt19937;

// Both ends are included, so an index into a table needs its size less one as `high`.
int between(Random& random, int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(random);
}

// Each instruction is a random low byte and then a high byte from the table, as a little-endian
// processor stores it. An odd size comes out one byte short, which the filler's loop makes up for.
void appendCode(std::vector<std::uint8_t>& bytes, std::size_t size, Random& random)
{
    // The high bytes of common 16-bit instructions: moves, compares, loads and
    // stores, adds, pushes and pops, branches, long branch pairs.
    static constexpr std::array<std::uint8_t, 24> opcodes{0x20, 0x21, 0x23, 0x28, 0x2b, 0x30, 0x46, 0x47,
                                                          0x48, 0x4b, 0x60, 0x68, 0x69, 0x70, 0x78, 0x18,
                                                          0x1c, 0xb5, 0xbd, 0xd0, 0xd1, 0xe7, 0xf0, 0xf8};
    while (size >= 2) {
        bytes.push_back(static_cast<std::uint8_t>(between(random, 0, 255)));
        bytes.push_back(opcodes[static_cast<std::size_t>(between(random, 0, opcodes.size() - 1))]);
        size -= 2;
    }
}

void appendText(std::vector<std::uint8_t>& bytes, std::size_t size, Random& random)
{
    static constexpr std::array<std::string_view, 16> words{
        "Error",         "init",          "timeout %d ms", "OK",
        "version 2.1.4", "\r\n",          "sensor",        "calibration failed",
        "battery",       "Settings",      "ready",         "FAULT: ",
        "0x%08X",        "press any key", "menu",          "Copyright (C) 2019"};
    // `written` counts on past `size` while nothing more is added, so exactly `size` bytes are
    // appended and the last word may be cut. Of the separators one in three is a zero byte, the
    // others spaces.
    for (std::size_t written = 0; written < size;) {
        const std::string_view word = words[static_cast<std::size_t>(between(random, 0, words.size() - 1))];
        for (const char letter : word)
            if (written++ < size)
                bytes.push_back(static_cast<std::uint8_t>(letter));
        if (written++ < size)
            bytes.push_back(between(random, 0, 2) == 0 ? 0 : ' ');
    }
}

void appendPointers(std::vector<std::uint8_t>& bytes, std::size_t size, Random& random)
{
    static constexpr std::array<std::uint32_t, 3> bases{0x08000000, 0x20000000, 0x00010000};
    std::uint32_t pointer = bases[static_cast<std::size_t>(between(random, 0, 2))] +
                            static_cast<std::uint32_t>(between(random, 0, 0xffff)) * 4;
    for (std::size_t written = 0; written < size; ++written) {
        // The value changes only at the start of each four bytes, so that these belong to one
        // pointer, lowest byte first. Pointers rise by 2 to 400, always an even step.
        if (written % 4 == 0)
            pointer += static_cast<std::uint32_t>(between(random, 1, 200)) * 2;
        bytes.push_back(static_cast<std::uint8_t>(pointer >> (8 * (written % 4))));
    }
}

void appendRun(std::vector<std::uint8_t>& bytes, std::size_t size, Random& random)
{
    bytes.insert(bytes.end(), size, between(random, 0, 1) == 0 ? 0x00 : 0xff);
}

void appendPacked(std::vector<std::uint8_t>& bytes, std::size_t size, Random& random)
{
    for (std::size_t written = 0; written < size; ++written)
        bytes.push_back(static_cast<std::uint8_t>(between(random, 0, 255)));
}

} // namespace

std::vector<std::uint8_t> firmwareFiller(std::size_t size, std::uint32_t seed)
{
    Random random(seed);
    std::vector<std::uint8_t> bytes;
    // The last block may run past `size` by nearly 6000 bytes; the reserve covers it without
    // another allocation.
    bytes.reserve(size + 8192);
    while (bytes.size() < size) {
        const auto length = static_cast<std::size_t>(between(random, 64, 6000));
        // Four in ten blocks are code, two text, one pointers, one a run and two packed. The
        // others are cut to a half or a quarter of the length, so code fills about 59% of the
        // bytes. Even the shortest block adds 16 bytes, so the loop ends.
        switch (between(random, 0, 9)) {
        case 0:
        case 1:
        case 2:
        case 3:
            appendCode(bytes, length, random);
            break;
        case 4:
        case 5:
            appendText(bytes, length / 2, random);
            break;
        case 6:
            appendPointers(bytes, length / 4 * 4 / 4, random);
            break;
        case 7:
            appendRun(bytes, length / 2, random);
            break;
        default:
            appendPacked(bytes, length / 2, random);
        }
    }
    bytes.resize(size);
    return bytes;
}

HiddenFonts imageWithFonts(std::size_t fillerSize, const std::vector<FontToPlace>& fonts, std::uint32_t seed)
{
    HiddenFonts image{firmwareFiller(fillerSize, seed), {}};
    Random random(seed ^ 0x5eedu);
    // Without fonts the divisor is 1, not 0.
    const std::size_t part = fillerSize / std::max<std::size_t>(1, fonts.size());
    for (std::size_t index = 0; index < fonts.size(); ++index) {
        const auto& [font, layout] = fonts[index];
        const std::int64_t bytes = font.glyphs() * layout.next;
        // With 100000 bytes and two fonts a part is 50000. A font of 256 glyphs, 16 bytes apart,
        // takes 4096 and leaves 45904, so the second lies from 50000 to 95903 at the latest and
        // ends inside its part. Each font has to fit its part for them not to overlap.
        const auto room = static_cast<std::int64_t>(part) - bytes;
        const std::int64_t offset = static_cast<std::int64_t>(index * part) +
                                    (room > 0 ? std::uniform_int_distribution<std::int64_t>(0, room - 1)(random) : 0);
        // Clears the filler first, so that bytes between glyphs which no pixel covers are zero.
        std::fill_n(image.bytes.begin() + offset, bytes, std::uint8_t{0});
        for (std::int64_t glyph = 0; glyph < font.glyphs(); ++glyph)
            for (int y = 0; y < font.height; ++y)
                for (int x = 0; x < font.width; ++x)
                    setGlyphPixel(layout, image.bytes, offset, glyph, x, y, font.pixel(glyph, x, y));
        image.fonts.push_back({offset, layout, font});
    }
    return image;
}

bool drawsFont(std::span<const std::uint8_t> image, const PlacedFont& font, std::int64_t offset,
               const GlyphLayout& layout, std::int64_t glyphs)
{
    // Only a whole number of glyphs from the font's start can match: with glyphs 16 bytes apart,
    // 32 bytes on is glyph 2, while 40 bytes on is none.
    const std::int64_t distance = offset - font.offset;
    if (distance < 0 || distance % font.layout.next != 0 || layout.next != font.layout.next)
        return false;
    const std::int64_t first = distance / font.layout.next;
    // Past the last glyph the loop below would compare nothing and report a match.
    if (first >= font.font.glyphs())
        return false;
    // Compares over the larger of both sizes, so a layout too narrow fails where it cuts off a set
    // pixel, and one too wide fails where it draws a neighbour's.
    const int width = std::max(layout.width, font.font.width);
    const int height = std::max(layout.height, font.font.height);
    for (std::int64_t glyph = 0; glyph < std::min(glyphs, font.font.glyphs() - first); ++glyph)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const bool drawn = x < layout.width && y < layout.height &&
                                   glyphPixel(layout, image, offset, glyph, x, y).value_or(false);
                if (drawn != font.font.pixel(first + glyph, x, y))
                    return false;
            }
    return true;
}
