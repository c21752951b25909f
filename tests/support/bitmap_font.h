#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

// A font's glyphs as the tests draw them: each row a number whose bit x is the
// pixel in column x, up to 32 columns and any number of rows.
struct BitmapFont {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rows; // glyph after glyph, `height` rows each

    std::int64_t glyphs() const { return height == 0 ? 0 : static_cast<std::int64_t>(rows.size()) / height; }
    bool pixel(std::int64_t glyph, int x, int y) const
    {
        return x < width && y < height && (rows[static_cast<std::size_t>(glyph * height + y)] >> x & 1) != 0;
    }
};

// The glyphs of a PC Screen Font file (the Linux console's, version 1 or 2);
// empty when the file is none. Enough for the console fonts the tests take.
BitmapFont readScreenFont(const std::filesystem::path& file);

// One of Debian's console fonts that the build unpacked for the tests, by its
// name without the extension ("Lat15-VGA8").
BitmapFont consoleFont(const char* name);

// The glyphs from `first` on, `count` of them, each cut to the rectangle at
// (x, y) of `width` × `height` pixels, each pixel then drawn `scaleX` ×
// `scaleY` pixels large.
BitmapFont fontPart(const BitmapFont& font, std::int64_t first, std::int64_t count, int x, int y, int width, int height,
                    int scaleX = 1, int scaleY = 1);

// The font's glyphs with each pair of rows drawn as one (a pixel set where
// either is): a font of half the height.
BitmapFont halfHeight(const BitmapFont& font);

// One font's glyphs and then the other's, of the same size.
BitmapFont joined(const BitmapFont& first, const BitmapFont& second);
