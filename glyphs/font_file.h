#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A bitmap font as a font file holds it, whatever the file's format: each
// glyph's bitmap, its box placed against the baseline as BDF's BBX places it,
// and the codes it stands for.
struct FontGlyph {
    std::vector<char32_t> codes; // Unicode code points, or the file's own codes
    int width = 0;               // the box, in pixels
    int height = 0;
    int x = 0;             // the box's left column from the glyph's origin
    int y = 0;             // the box's bottom row from the baseline, upward
    std::vector<bool> ink; // width × height, row by row from the top

    bool inked(int column, int row) const { return ink[inkIndex(width, column, row)]; }

    // Where pixel (column, row) of a box `width` wide lies in its ink.
    static std::size_t inkIndex(int width, int column, int row)
    {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(column);
    }
};

struct FontFile {
    // The rows below the baseline, by the font's own measure; none when the
    // glyphs stand on no baseline, as PSF's, each of which fills its cell from
    // the top left.
    std::optional<int> descent;
    std::vector<FontGlyph> glyphs;
};

// A font read from a file, or why it could not be.
struct ReadFont {
    std::optional<FontFile> font;
    std::string refusal;
};

// The bytes a gzip stream holds; none for a stream that is not whole, or that
// holds more than any font file (64 MiB).
std::optional<std::vector<std::uint8_t>> gunzipped(std::span<const std::uint8_t> bytes);

// The font in the bytes of the file named `fileName`: PSF1 and PSF2 by their
// own reader, BDF and PCF by FreeType; each of them gzip-compressed too.
// Anything else is refused as no font.
ReadFont readFontFile(std::span<const std::uint8_t> bytes, std::string_view fileName);
