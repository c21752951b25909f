/*
 * Turns console font files into rows of pixel bits and derives further fonts from them by cutting,
 * scaling, halving and joining. Files keep a row's leftmost pixel in the highest bit, while the
 * rows here keep it in bit 0, so the reader mirrors each row. Input it can't use gives a font
 * without glyphs, which the other functions pass on as one without glyphs.
 */
#include "tests/support/bitmap_font.h"

#include <fstream>
#include <iterator>

namespace {

// The caller makes sure that four bytes lie at `at`. The lowest comes first: 72 b5 4a 86 gives
// 0x864ab572.
std::uint32_t littleEndian32(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

} // namespace

BitmapFont readScreenFont(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    BitmapFont font;
    std::size_t glyphs = 0, start = 0;
    if (bytes.size() >= 4 && bytes[0] == 0x36 && bytes[1] == 0x04) {
        font.width = 8;
        font.height = bytes[3];
        glyphs = (bytes[2] & 1) != 0 ? 512 : 256;
        start = 4;
    } else if (bytes.size() >= 32 && littleEndian32(bytes, 0) == 0x864ab572) {
        start = littleEndian32(bytes, 8);
        glyphs = littleEndian32(bytes, 16);
        font.height = static_cast<int>(littleEndian32(bytes, 24));
        font.width = static_cast<int>(littleEndian32(bytes, 28));
    }
    // With neither signature the width is still 0, and the check below turns the file away. The
    // limit of 32 columns is the bits of a row.
    const std::size_t rowBytes = (static_cast<std::size_t>(font.width) + 7) / 8;
    if (font.width < 1 || font.width > 32 || font.height < 1 || font.height > 64 ||
        bytes.size() < start + glyphs * rowBytes * static_cast<std::size_t>(font.height))
        return {};
    font.rows.reserve(glyphs * static_cast<std::size_t>(font.height));
    for (std::size_t row = 0; row < glyphs * static_cast<std::size_t>(font.height); ++row) {
        // A byte 0xC0 has its two leftmost pixels set and becomes 3, bits 0 and 1.
        std::uint32_t bits = 0;
        for (int x = 0; x < font.width; ++x)
            if ((bytes[start + row * rowBytes + static_cast<std::size_t>(x / 8)] >> (7 - x % 8) & 1) != 0)
                bits |= std::uint32_t{1} << x;
        font.rows.push_back(bits);
    }
    return font;
}

BitmapFont consoleFont(const char* name)
{
    return readScreenFont(std::filesystem::path(KFE_CONSOLE_FONTS_DIR) / (std::string(name) + ".psf"));
}

BitmapFont fontPart(const BitmapFont& font, std::int64_t first, std::int64_t count, int x, int y, int width, int height,
                    int scaleX, int scaleY)
{
    BitmapFont part{width * scaleX, height * scaleY, {}};
    for (std::int64_t glyph = first; glyph < first + count && glyph < font.glyphs(); ++glyph)
        for (int row = 0; row < part.height; ++row) {
            // With `scaleX` 2 and `x` 1, columns 2 and 3 both read source column 2. `width *
            // scaleX` must not pass 32.
            std::uint32_t bits = 0;
            for (int column = 0; column < part.width; ++column)
                if (font.pixel(glyph, x + column / scaleX, y + row / scaleY))
                    bits |= std::uint32_t{1} << column;
            part.rows.push_back(bits);
        }
    return part;
}

BitmapFont halfHeight(const BitmapFont& font)
{
    BitmapFont half{font.width, font.height / 2, {}};
    for (std::int64_t glyph = 0; glyph < font.glyphs(); ++glyph)
        for (int row = 0; row < half.height; ++row) {
            // Row 3 of glyph 1 in a font 16 high joins rows 22 and 23. An odd height loses its
            // last row.
            const auto at = static_cast<std::size_t>(glyph * font.height + 2 * row);
            half.rows.push_back(font.rows[at] | font.rows[at + 1]);
        }
    return half;
}

BitmapFont joined(const BitmapFont& first, const BitmapFont& second)
{
    BitmapFont both = first;
    both.rows.insert(both.rows.end(), second.rows.begin(), second.rows.end());
    return both;
}
