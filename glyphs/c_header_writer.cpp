/*
 * Writes a font as the text of a C header: size macros, the glyphs' bytes as they lie in the image
 * and, if asked for, the tables of Adafruit GFX. cHeaderFont() puts the text together and hands
 * the same identifier to addGfx(), so that the names in both parts agree. The GFX part packs the
 * pixels anew, and its fields are narrow: gfxRefusal() tells beforehand whether the font fits
 * them.
 */
#include "glyphs/c_header_writer.h"

#include "glyphs/glyph_codes.h"

#include <cctype>
#include <cstdio>
#include <vector>

namespace {

constexpr int BytesALine = 12;
// GFXglyph keeps a glyph's place in the bitmaps in a uint16_t.
constexpr std::int64_t GfxLargestOffset = 0xFFFF;
constexpr int GfxTallest = 127; // a glyph's top, above the baseline, in an int8_t

// The values go to snprintf as they are, so each must have the type its pattern names: counts are
// cast to long long for %lld, strings passed as c_str().
std::string format(const char* pattern, auto... values)
{
    char text[256];
    std::snprintf(text, sizeof text, pattern, values...);
    return text;
}

// The glyph's code and, where it has one worth showing, its character.
std::string glyphComment(char32_t code)
{
    // The quotes also keep a shown '*' or '/' apart from its neighbours, so that neither ends the
    // comment early.
    std::string comment = "/* " + codeText(code);
    if (isShownCharacter(code))
        comment += " '" + utf8Of(code) + "'";
    return comment + " */";
}

// Bytes as C's hexadecimal constants, so many a line.
void addBytes(std::string& text, const std::vector<std::uint8_t>& bytes)
{
    // Each call starts a line of its own: 16 bytes make one line of 12 and one of 4, and no bytes
    // add nothing. C allows the comma after the last constant.
    for (std::size_t index = 0; index < bytes.size(); ++index) {
        text += index % BytesALine == 0 ? "    " : " ";
        text += format("0x%02X,", bytes[index]);
        if (index % BytesALine == BytesALine - 1 || index + 1 == bytes.size())
            text += "\n";
    }
}

std::int64_t gfxGlyphBytes(const GlyphLayout& layout)
{
    // Rounded up to whole bytes, as each glyph's offset counts bytes: 5 x 7 is 35 bits, so 5
    // bytes.
    return (std::int64_t{layout.width} * layout.height + 7) / 8;
}

// The glyph's ink bits row after row with no padding between rows, each byte
// from its top bit: how GFX's drawChar() reads them.
std::vector<std::uint8_t> gfxBits(const FontGlyphs& font, std::span<const std::uint8_t> image, std::int64_t glyph)
{
    // The vector starts zeroed, so only ink is written and the spare bits at the end stay 0.
    // `place` runs on from row to row: at a width of 5, the second row's first pixel is place 5,
    // bit 0x04 of the first byte.
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(gfxGlyphBytes(font.layout)));
    std::size_t place = 0;
    for (int y = 0; y < font.layout.height; ++y)
        for (int x = 0; x < font.layout.width; ++x, ++place)
            if (isInk(font, image, glyph, x, y))
                bits[place / 8] = static_cast<std::uint8_t>(bits[place / 8] | 0x80u >> place % 8);
    return bits;
}

void addGfx(std::string& text, const FontGlyphs& font, std::span<const std::uint8_t> image, const std::string& name)
{
    const GlyphLayout& layout = font.layout;
    // The guard is the one GFX's own font header uses, so the types are defined once when both are
    // included. PROGMEM becomes empty where the platform has none. The fields' order must match
    // the initializers written below.
    text += "\n/* Adafruit GFX's form: each glyph's ink bits packed row after row, as drawChar() reads them. */\n"
            "#ifndef PROGMEM\n#define PROGMEM\n#endif\n"
            "#ifndef _GFXFONT_H_\n#define _GFXFONT_H_\n"
            "typedef struct {\n    uint16_t bitmapOffset;\n    uint8_t width;\n    uint8_t height;\n"
            "    uint8_t xAdvance;\n    int8_t xOffset;\n    int8_t yOffset;\n} GFXglyph;\n"
            "typedef struct {\n    uint8_t *bitmap;\n    GFXglyph *glyph;\n    uint16_t first;\n    uint16_t last;\n"
            "    uint8_t yAdvance;\n} GFXfont;\n#endif\n\n";
    text += "static const uint8_t " + name + "Bitmaps[] PROGMEM = {\n";
    for (std::int64_t glyph = 0; glyph < font.count; ++glyph) {
        text += "    " + glyphComment(font.code(glyph)) + "\n";
        addBytes(text, gfxBits(font, image, glyph));
    }
    text += "};\n\nstatic const GFXglyph " + name + "Glyphs[] PROGMEM = {\n";
    // The cell's top left corner, from the cursor on the baseline.
    const int top = layout.descent - layout.height;
    // Offsets are worked out, not recorded, so this loop must take the glyphs in the order the
    // bitmaps were written. With a 5 x 7 cell and a descent of 1, glyph 3 becomes {15, 5, 7, 5, 0,
    // -6}.
    for (std::int64_t glyph = 0; glyph < font.count; ++glyph)
        text += format("    {%lld, %d, %d, %d, 0, %d}, ", static_cast<long long>(glyph) * gfxGlyphBytes(layout),
                       layout.width, layout.height, layout.width, top) +
                glyphComment(font.code(glyph)) + "\n";
    text += "};\n\nstatic const GFXfont " + name + "Font PROGMEM = {\n#ifdef __cplusplus\n";
    // GFXfont's pointers are not const but the tables are, so the const is cast away; C has no
    // const_cast, hence the two branches.
    text += "    const_cast<uint8_t *>(" + name + "Bitmaps), const_cast<GFXglyph *>(" + name + "Glyphs),\n#else\n";
    text += "    (uint8_t *)" + name + "Bitmaps, (GFXglyph *)" + name + "Glyphs,\n#endif\n";
    // GFX finds a glyph by its code less the first, so the table must hold every code between
    // these two in order.
    text += format("    0x%X, 0x%X, %d};\n", static_cast<unsigned>(font.code(0)),
                   static_cast<unsigned>(font.code(font.count - 1)), layout.height);
}

} // namespace

std::string cIdentifier(std::string_view name)
{
    std::string identifier;
    // The second test keeps out bytes above ASCII that isalnum() may take for letters in some
    // locales.
    for (const char c : name)
        identifier.push_back(
            std::isalnum(static_cast<unsigned char>(c)) != 0 && static_cast<unsigned char>(c) < 0x80 ? c : '_');
    // The prefix keeps a digit from coming first: "8x16" becomes "font_8x16", and an empty name
    // "font_".
    if (identifier.empty() || std::isdigit(static_cast<unsigned char>(identifier.front())) != 0)
        identifier.insert(0, "font_");
    return identifier;
}

std::optional<std::string> gfxRefusal(const FontGlyphs& font)
{
    // Testing the last code is enough, as it is the font's highest. The font must have at least
    // one glyph.
    if (font.code(font.count - 1) > 0xFFFF)
        return "GFX's codes end at U+FFFF; this font's last is " + codeText(font.code(font.count - 1)) + ".";
    // One row more than GfxTallest passes, as the top is stored negated and an int8_t reaches
    // -128. The full height goes into a uint8_t.
    if (font.layout.height - font.layout.descent > GfxTallest + 1 || font.layout.height > 255)
        return "GFX's glyphs are at most 128 rows above the baseline; these have " +
               std::to_string(font.layout.height - font.layout.descent) + ".";
    // What must fit is where the last glyph starts, not where it ends: at 16 bytes each, 4096
    // glyphs start their last at 65520 and pass, while 4097 reach 65536 and are refused.
    if ((font.count - 1) * gfxGlyphBytes(font.layout) > GfxLargestOffset)
        return "GFX's bitmaps reach 64 KiB; these glyphs' would take " +
               std::to_string(font.count * gfxGlyphBytes(font.layout)) + " bytes.";
    return std::nullopt;
}

std::string cHeaderFont(const FontGlyphs& font, std::span<const std::uint8_t> image, std::string_view name,
                        CHeaderOptions options)
{
    const GlyphLayout& layout = font.layout;
    // The comment names where the font was found, whoever gave its start.
    GlyphLayout found = layout;
    found.start = font.start;
    const std::string identifier = cIdentifier(name);
    std::string macro;
    for (const char c : identifier)
        macro.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    const std::int64_t glyphSize = glyphBytes(layout);

    std::string text =
        format("/* %lld glyphs of %d x %d, ", static_cast<long long>(font.count), layout.width, layout.height) +
        codeText(font.code(0)) + " to " + codeText(font.code(font.count - 1)) + ", in the layout " +
        glyphLayoutText(found) + ". */\n";
    text += "#ifndef " + macro + "_H\n#define " + macro + "_H\n\n#include <stdint.h>\n\n";
    text += format("#define %s_WIDTH %d\n", macro.c_str(), layout.width);
    text += format("#define %s_HEIGHT %d\n", macro.c_str(), layout.height);
    text += format("#define %s_DESCENT %d\n", macro.c_str(), layout.descent);
    text += format("#define %s_GLYPH_BYTES %lld\n", macro.c_str(), static_cast<long long>(glyphSize));
    text += format("#define %s_FIRST 0x%X\n", macro.c_str(), static_cast<unsigned>(font.code(0)));
    text += format("#define %s_COUNT %lld\n\n", macro.c_str(), static_cast<long long>(font.count));
    text += "/* Each glyph's " + std::to_string(glyphSize) + " bytes as the image holds them. */\n";
    // The length is spelled with the macros, so the loop below must write exactly that many bytes.
    text += "static const uint8_t " + identifier + "[" + macro + "_COUNT * " + macro + "_GLYPH_BYTES] = {\n";
    for (std::int64_t glyph = 0; glyph < font.count; ++glyph) {
        text += "    " + glyphComment(font.code(glyph)) + "\n";
        // Each glyph is taken from its own offset, so bytes the image may hold between glyphs stay
        // out of the array.
        const auto from = image.begin() + font.offset(glyph);
        addBytes(text, std::vector<std::uint8_t>(from, from + glyphSize));
    }
    text += "};\n";
    // The font is not tested again here: a caller setting `gfx` must have had no refusal from
    // gfxRefusal().
    if (options.gfx)
        addGfx(text, font, image, identifier);
    return text + "\n#endif\n";
}
