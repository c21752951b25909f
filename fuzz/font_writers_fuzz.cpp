// Arbitrary input through the font files' writers and the code map: the text
// up to the first newline is read as a glyph layout, the rest is the image.
// Every font the layout gives that lies in the image is written as BDF, PSF2
// and a C header, and each file's shape is checked against the font.
#include "fuzz/require.h"
#include "glyphs/bdf_writer.h"
#include "glyphs/c_header_writer.h"
#include "glyphs/glyph_codes.h"
#include "glyphs/psf_writer.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace {

// Fonts larger than this take too long a run to be worth it.
constexpr std::int64_t MostPixels = 1 << 18;

std::size_t countOf(const std::string& text, std::string_view what)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++count;
    return count;
}

void checkCodeMap(const GlyphLayout& layout, std::int64_t start, std::span<const std::uint8_t> bytes)
{
    for (const std::uint8_t byte : bytes.first(std::min<std::size_t>(bytes.size(), 8))) {
        const auto code = static_cast<char32_t>(layout.first + byte);
        if (const auto offset = offsetOfCode(layout, start, code))
            require(codeAt(layout, start, *offset) == code);
        else
            require(code - layout.first >= layout.glyphs);
        require(codeNamed(codeText(code)) == code);
        const std::string character = utf8Of(code);
        require(character.empty() == (code >= 0xD800 && code <= 0xDFFF));
        if (!character.empty())
            require(codeNamed(character) == code);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = std::min(input.find('\n'), input.size());
    (void)codeNamed(input.substr(0, newline));
    const ParsedLayout parsed = parseGlyphLayout(input.substr(0, newline));
    if (!parsed.layout)
        return 0;
    const GlyphLayout& layout = *parsed.layout;
    const std::span image(data + std::min(size, newline + 1), size - std::min(size, newline + 1));
    FontGlyphs font = fontGlyphs(layout, 0);
    checkCodeMap(layout, font.start, image);
    // As many glyphs as lie in the image, if the font's do not.
    if (fontRefusal(font, image.size(), "the image")) {
        const std::int64_t bytes = glyphBytes(layout);
        if (font.start + bytes > static_cast<std::int64_t>(image.size()))
            return 0;
        font.count =
            std::min(font.count, (static_cast<std::int64_t>(image.size()) - bytes - font.start) / layout.next + 1);
        require(!fontRefusal(font, image.size(), "the image"));
    }
    if (font.count * layout.width * layout.height > MostPixels)
        return 0;

    const std::string bdf = bdfFont(font, image, "fuzz");
    require(bdf.starts_with("STARTFONT 2.1\n") && bdf.ends_with("ENDFONT\n"));
    require(countOf(bdf, "\nSTARTCHAR ") == static_cast<std::size_t>(font.count));
    require(countOf(bdf, "\nENDCHAR\n") == static_cast<std::size_t>(font.count));

    const auto psf = psf2Font(font, image);
    const auto glyphSize = static_cast<std::size_t>((layout.width + 7) / 8 * layout.height);
    const std::size_t glyphsEnd = 32 + static_cast<std::size_t>(font.count) * glyphSize;
    require(psf.size() >= glyphsEnd);
    require((psf.size() > glyphsEnd) == (layout.first != 0));
    require(static_cast<std::size_t>(
                std::count(psf.begin() + static_cast<std::ptrdiff_t>(glyphsEnd), psf.end(), std::uint8_t{0xFF})) ==
            static_cast<std::size_t>(layout.first != 0 ? font.count : 0));

    const bool gfx = !gfxRefusal(font);
    const std::string header = cHeaderFont(font, image, "fuzz", {gfx});
    // A comment per glyph, twice with GFX's glyph table and bitmaps; no
    // comment closed early by a character in it.
    require(countOf(header, "/* U+") == static_cast<std::size_t>(font.count) * (gfx ? 3 : 1));
    require(countOf(header, "/*") == countOf(header, "*/"));
    return 0;
}
