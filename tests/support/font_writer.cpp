/*
 * Builds font files in memory from glyphs drawn as strings, where '#' is a set pixel: two binary
 * console formats and the BDF text format. All of them pack their rows with the same function. The
 * binary ones take the size from the first glyph, so the list must not be empty and its glyphs
 * must be of one size, while BDF gives each glyph its own box. Their optional table lists the
 * characters in glyph order, with an end mark for each glyph.
 */
#include "tests/support/font_writer.h"

#include <algorithm>
#include <cstdio>

namespace FontWriter {

namespace {

// Lowest byte first: 32 becomes 20 00 00 00.
void add32(std::vector<std::uint8_t>& bytes, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

// The first row stands for all, so a glyph's rows must be equally long.
int widthOf(const Glyph& glyph)
{
    return glyph.rows.empty() ? 0 : static_cast<int>(glyph.rows.front().size());
}

// Rows padded to whole bytes, the leftmost pixel bit 7.
void addRows(std::vector<std::uint8_t>& bytes, const Glyph& glyph)
{
    for (const std::string& row : glyph.rows)
        for (std::size_t left = 0; left < row.size(); left += 8) {
            // The ten pixels "#.#.....##" become 0xA0 and 0xC0, the last six bits being padding.
            std::uint8_t byte = 0;
            for (std::size_t column = left; column < std::min(row.size(), left + 8); ++column)
                if (row[column] == '#')
                    byte = static_cast<std::uint8_t>(byte | 0x80u >> (column - left));
            bytes.push_back(byte);
        }
}

// The code's size picks one to four bytes: 0xE9 becomes C3 A9 and 0x20AC becomes E2 82 AC. No
// valid character yields a byte 0xFF, which leaves it free as the end mark in the table.
void addUtf8(std::vector<std::uint8_t>& bytes, char32_t code)
{
    if (code < 0x80) {
        bytes.push_back(static_cast<std::uint8_t>(code));
    } else if (code < 0x800) {
        bytes.push_back(static_cast<std::uint8_t>(0xC0 | code >> 6));
        bytes.push_back(static_cast<std::uint8_t>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        bytes.push_back(static_cast<std::uint8_t>(0xE0 | code >> 12));
        bytes.push_back(static_cast<std::uint8_t>(0x80 | (code >> 6 & 0x3F)));
        bytes.push_back(static_cast<std::uint8_t>(0x80 | (code & 0x3F)));
    } else {
        bytes.push_back(static_cast<std::uint8_t>(0xF0 | code >> 18));
        bytes.push_back(static_cast<std::uint8_t>(0x80 | (code >> 12 & 0x3F)));
        bytes.push_back(static_cast<std::uint8_t>(0x80 | (code >> 6 & 0x3F)));
        bytes.push_back(static_cast<std::uint8_t>(0x80 | (code & 0x3F)));
    }
}

} // namespace

std::vector<std::uint8_t> psf2(const std::vector<Glyph>& glyphs, bool table)
{
    const int width = widthOf(glyphs.front());
    const auto height = static_cast<std::uint32_t>(glyphs.front().rows.size());
    // The signature and the seven numbers after it make up the 32 bytes given as the header size.
    std::vector<std::uint8_t> bytes{0x72, 0xb5, 0x4a, 0x86};
    add32(bytes, 0);  // version
    add32(bytes, 32); // header size
    add32(bytes, table ? 1 : 0);
    add32(bytes, static_cast<std::uint32_t>(glyphs.size()));
    // Bytes for each glyph: 10 x 20 pixels take 2 bytes a row, 40 in all.
    add32(bytes, static_cast<std::uint32_t>((width + 7) / 8) * height);
    add32(bytes, height);
    add32(bytes, static_cast<std::uint32_t>(width));
    for (const Glyph& glyph : glyphs)
        addRows(bytes, glyph);
    if (table)
        for (const Glyph& glyph : glyphs) {
            for (const char32_t code : glyph.codes)
                addUtf8(bytes, code);
            // Written for a glyph without codes too, or later glyphs would get the characters of
            // the one before.
            bytes.push_back(0xFF);
        }
    return bytes;
}

std::vector<std::uint8_t> psf1(const std::vector<Glyph>& glyphs, bool table)
{
    // The height is stored in one byte, so it can be 255 at most. This format has no width field:
    // rows must be 8 pixels wide.
    const auto height = static_cast<std::uint8_t>(glyphs.front().rows.size());
    std::vector<std::uint8_t> bytes{0x36, 0x04, static_cast<std::uint8_t>(table ? 0x02 : 0x00), height};
    const Glyph blank{{}, std::vector<std::string>(height, std::string(8, '.'))};
    // The header written here means 256 glyphs, so a shorter list is filled up with blanks and
    // glyphs beyond 256 are left out.
    for (std::size_t index = 0; index < 256; ++index)
        addRows(bytes, index < glyphs.size() ? glyphs[index] : blank);
    if (table)
        for (std::size_t index = 0; index < 256; ++index) {
            if (index < glyphs.size())
                for (const char32_t code : glyphs[index].codes) {
                    // A code takes two bytes, low one first, so only those below 0xFFFF can be
                    // told here: 0xFFFF itself is the end mark.
                    bytes.push_back(static_cast<std::uint8_t>(code));
                    bytes.push_back(static_cast<std::uint8_t>(code >> 8));
                }
            bytes.push_back(0xFF);
            bytes.push_back(0xFF);
        }
    return bytes;
}

std::string bdf(const std::vector<Glyph>& glyphs, int ascent, int descent)
{
    int width = 0;
    for (const Glyph& glyph : glyphs)
        width = std::max(width, widthOf(glyph));
    // An ascent of 7 and a descent of 2 give 9 rows, with the font's box starting at -2, below the
    // baseline.
    const int height = ascent + descent;
    std::string text = "STARTFONT 2.1\nFONT -test-font\nSIZE " + std::to_string(height) + " 75 75\n";
    text += "FONTBOUNDINGBOX " + std::to_string(width) + " " + std::to_string(height) + " 0 " +
            std::to_string(-descent) + "\n";
    text += "STARTPROPERTIES 5\nPIXEL_SIZE " + std::to_string(height) + "\nFONT_ASCENT " + std::to_string(ascent) +
            "\nFONT_DESCENT " + std::to_string(descent) +
            "\nCHARSET_REGISTRY \"ISO10646\"\nCHARSET_ENCODING \"1\"\nENDPROPERTIES\n";
    text += "CHARS " + std::to_string(glyphs.size()) + "\n";
    for (const Glyph& glyph : glyphs) {
        const int glyphWidth = widthOf(glyph);
        // Every glyph needs at least one code, and only its first is written. All advance by the
        // widest glyph's width, however narrow their own box.
        text += "STARTCHAR c" + std::to_string(glyph.codes.front()) + "\nENCODING " +
                std::to_string(glyph.codes.front()) + "\nSWIDTH 500 0\nDWIDTH " + std::to_string(width) + " 0\n";
        text += "BBX " + std::to_string(glyphWidth) + " " + std::to_string(glyph.rows.size()) + " " +
                std::to_string(glyph.x) + " " + std::to_string(glyph.y) + "\nBITMAP\n";
        std::vector<std::uint8_t> rows;
        addRows(rows, glyph);
        const std::size_t rowBytes = static_cast<std::size_t>((glyphWidth + 7) / 8);
        // Writes one line a row, two digits a byte: ten pixels give four digits such as A0C0. A
        // glyph without pixels has no bytes, so the loop doesn't start with a step of 0.
        for (std::size_t at = 0; at < rows.size(); at += rowBytes) {
            for (std::size_t index = at; index < at + rowBytes; ++index) {
                char hex[3];
                std::snprintf(hex, sizeof hex, "%02X", rows[index]);
                text += hex;
            }
            text += "\n";
        }
        text += "ENDCHAR\n";
    }
    return text + "ENDFONT\n";
}

// Copies the characters as they are, without a closing zero, so that BDF text can be used where
// bytes are wanted.
std::vector<std::uint8_t> bytesOf(const std::string& text)
{
    return {text.begin(), text.end()};
}

} // namespace FontWriter
