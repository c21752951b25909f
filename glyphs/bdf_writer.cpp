/*
 * Builds a BDF font's text in memory from glyphs that lie in an image. bdfFont() writes the parts
 * in the order the format asks for: names and sizes, properties, one block per glyph, the closing
 * line. Pixels come through isInk() alone, so the image's own bit order and paging never matter
 * here.
 */
#include "glyphs/bdf_writer.h"

#include "glyphs/glyph_codes.h"

#include <cstdio>
#include <vector>

namespace {

constexpr char HexDigits[] = "0123456789ABCDEF";

// A name every BDF reader takes inside quotes and in an XLFD: letters,
// digits and spaces, anything else made a space.
std::string plainName(std::string_view name)
{
    // A hyphen parts an XLFD's fields and a quote ends a property's string, so neither may come
    // through. The test goes byte by byte: a UTF-8 letter of two bytes becomes two spaces.
    std::string plain;
    for (const char c : name)
        plain.push_back((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ? c : ' ');
    return plain.find_first_not_of(' ') == std::string::npos ? std::string("Exported") : plain;
}

std::string line(const char* format, auto... values)
{
    char text[256];
    // The newline is added afterwards, so a line ends properly even where snprintf cuts its text
    // at 255 characters.
    std::snprintf(text, sizeof text, format, values...);
    return std::string(text) + "\n";
}

} // namespace

std::string bdfFont(const FontGlyphs& font, std::span<const std::uint8_t> image, std::string_view name)
{
    const GlyphLayout& layout = font.layout;
    const int width = layout.width;
    const int height = layout.height;
    const int descent = layout.descent;
    const std::string family = plainName(name);
    // A reader shows its default character for a code the font lacks: a
    // question mark says most, a space at the least hides nothing.
    std::optional<char32_t> defaultChar;
    for (const char32_t code : {U'?', U' '})
        if (!defaultChar && glyphOfCode(font, code))
            defaultChar = code;

    std::string text = "STARTFONT 2.1\n";
    // XLFD counts points and average width in tenths: a cell of 8 x 16 gives 16-160-72-72-C-80.
    text += line("FONT -Kavrel-%s-Medium-R-Normal--%d-%d-72-72-C-%d-ISO10646-1", family.c_str(), height, height * 10,
                 width * 10);
    // At 72 dots an inch a point is a pixel.
    text += line("SIZE %d 72 72", height);
    // The offset is the box's lower left corner from the baseline: 16 rows with a descent of 3
    // give -3, and an ascent of 13 below.
    text += line("FONTBOUNDINGBOX %d %d 0 %d", width, height, -descent);
    std::vector<std::string> properties = {
        "FOUNDRY \"Kavrel\"",
        "FAMILY_NAME \"" + family + "\"",
        "WEIGHT_NAME \"Medium\"",
        "SLANT \"R\"",
        "SETWIDTH_NAME \"Normal\"",
        "PIXEL_SIZE " + std::to_string(height),
        "POINT_SIZE " + std::to_string(height * 10),
        "RESOLUTION_X 72",
        "RESOLUTION_Y 72",
        "SPACING \"C\"",
        "AVERAGE_WIDTH " + std::to_string(width * 10),
        "CHARSET_REGISTRY \"ISO10646\"",
        "CHARSET_ENCODING \"1\"",
        "FONT_ASCENT " + std::to_string(height - descent),
        "FONT_DESCENT " + std::to_string(descent),
    };
    if (defaultChar)
        properties.push_back("DEFAULT_CHAR " + std::to_string(static_cast<unsigned>(*defaultChar)));
    // The count stands before the properties, so they are gathered first: 15, or 16 with a default
    // character.
    text += "STARTPROPERTIES " + std::to_string(properties.size()) + "\n";
    for (const std::string& property : properties)
        text += property + "\n";
    text += "ENDPROPERTIES\n";
    text += line("CHARS %lld", static_cast<long long>(font.count));
    const int rowBytes = (width + 7) / 8;
    for (std::int64_t glyph = 0; glyph < font.count; ++glyph) {
        const auto code = static_cast<unsigned>(font.code(glyph));
        text += line("STARTCHAR U+%04X", code);
        text += line("ENCODING %u", code);
        // SWIDTH is in thousandths of the point size: 8 x 16 gives 500.
        text += line("SWIDTH %d 0", width * 1000 / height);
        text += line("DWIDTH %d 0", width);
        text += line("BBX %d %d 0 %d", width, height, -descent);
        text += "BITMAP\n";
        for (int y = 0; y < height; ++y) {
            for (int byte = 0; byte < rowBytes; ++byte) {
                unsigned bits = 0;
                for (int bit = 0; bit < 8; ++bit) {
                    const int x = byte * 8 + bit;
                    // Pixels past the width stay 0 as padding: a width of 10 takes two bytes a
                    // row, the last six bits clear.
                    if (x < width && isInk(font, image, glyph, x, y))
                        bits |= 0x80u >> bit;
                }
                text += HexDigits[bits >> 4];
                text += HexDigits[bits & 15];
            }
            text += "\n";
        }
        text += "ENDCHAR\n";
    }
    text += "ENDFONT\n";
    return text;
}
