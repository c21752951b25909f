#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Font files written for the tests from glyphs drawn as text, apart from the
// program's readers: each line a row from the top, '#' a pixel of ink.
namespace FontWriter {

struct Glyph {
    std::vector<char32_t> codes;
    std::vector<std::string> rows; // all of one width
    int x = 0;                     // the box's place, for BDF
    int y = 0;
};

// All glyphs of one size, in order, PSF2's Unicode table listing their codes
// when `table` is on.
std::vector<std::uint8_t> psf2(const std::vector<Glyph>& glyphs, bool table);
// 8 pixels wide, 256 glyphs (the others blank), with PSF1's table when `table`.
std::vector<std::uint8_t> psf1(const std::vector<Glyph>& glyphs, bool table);
// BDF 2.1 with each glyph's first code as its ENCODING, ISO 10646.
std::string bdf(const std::vector<Glyph>& glyphs, int ascent, int descent);

std::vector<std::uint8_t> bytesOf(const std::string& text);

} // namespace FontWriter
