/*
 * Works out which bytes of an image must change for a font file's glyphs to fill the cells of a
 * layout. planFontImport() checks that each glyph has a code in the layout and fits its cell, then
 * draws it into a map of pending bytes, leaving the image itself alone. The first problem ends the
 * plan with a refusal. The writes are listed after the last glyph has been drawn, so a refused
 * plan carries none.
 */
#include "glyphs/font_import.h"

#include "glyphs/glyph_codes.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <map>
#include <string>

namespace {

std::string sizeText(int width, int height)
{
    return std::to_string(width) + " × " + std::to_string(height);
}

// The glyph must have at least one code; the first stands for it in messages.
std::string glyphName(const FontGlyph& glyph, std::string_view fontName)
{
    return codeText(glyph.codes.front()) + " in " + std::string(fontName);
}

// Where a glyph's box lies in the cell: its top left pixel.
struct CellPlace {
    int left = 0;
    int top = 0;
};

CellPlace placeInCell(const GlyphLayout& layout, const FontFile& font, const FontGlyph& glyph)
{
    if (!font.descent)
        return {};
    // In a cell 16 high with descent 4 the baseline lies under row 11. A box 10 high with y = -3
    // gets top 12 - (-3 + 10) = 5 and fills rows 5 to 14, three of them below the baseline.
    const int baseline = layout.height - layout.descent; // the rows above it
    return {glyph.x, baseline - (glyph.y + glyph.height)};
}

// For a glyph that falls out of the cell's foot or top, the font's descent
// says what the layout's may need to be; a PSF glyph no larger than the cell
// always fits.
std::optional<std::string> placeRefusal(const GlyphLayout& layout, const FontFile& font, const FontGlyph& glyph,
                                        std::string_view fontName)
{
    const std::string cell = "the layout's " + sizeText(layout.width, layout.height) + " cell";
    if (glyph.width > layout.width || glyph.height > layout.height)
        return glyphName(glyph, fontName) + " is " + sizeText(glyph.width, glyph.height) + " pixels, larger than " +
               cell + ".";
    const CellPlace place = placeInCell(layout, font, glyph);
    if (place.left >= 0 && place.top >= 0 && place.left + glyph.width <= layout.width &&
        place.top + glyph.height <= layout.height)
        return std::nullopt;
    // The font's descent is set whenever this is reached: without one the box sits at the top
    // left, and the size check above has already made sure that it fits there.
    return glyphName(glyph, fontName) + " reaches outside " + cell + " where its box places it: columns " +
           std::to_string(place.left) + " to " + std::to_string(place.left + glyph.width - 1) + ", rows " +
           std::to_string(place.top) + " to " + std::to_string(place.top + glyph.height - 1) +
           ", the baseline under row " + std::to_string(layout.height - layout.descent - 1) + " (descent=" +
           std::to_string(layout.descent) + "; the font's is " + std::to_string(*font.descent) + ").";
}

// The codes as the layout's text gives them too.
std::string codeMapText(const GlyphLayout& layout)
{
    // Eight digits hold any 32-bit value; to_chars() adds no terminator, so the text ends at the
    // pointer it returns. First 0x20 with 96 glyphs ends at 0x7F and reads first=20, glyphs=96.
    std::array<char, 8> digits{};
    char* const end =
        std::to_chars(digits.data(), digits.data() + digits.size(), static_cast<std::uint32_t>(layout.first), 16).ptr;
    std::string first(digits.data(), end);
    std::ranges::transform(first, first.begin(), [](char digit) { return static_cast<char>(std::toupper(digit)); });
    return codeText(layout.first) + " to " + codeText(static_cast<char32_t>(layout.first + layout.glyphs - 1)) +
           " (first=" + first + ", glyphs=" + std::to_string(layout.glyphs) + ")";
}

} // namespace

ImportPlan planFontImport(const GlyphLayout& layout, std::int64_t offset, const FontFile& font,
                          std::span<const std::uint8_t> image, std::string_view fontName, std::string_view imageName)
{
    ImportPlan plan;
    if (font.glyphs.empty()) {
        plan.refusal = std::string(fontName) + " holds no glyph with a code.";
        return plan;
    }
    const std::int64_t start = fontStart(layout, offset);
    // The bytes the cells touch, each as the import leaves it.
    std::map<std::size_t, std::uint8_t> bytes;
    for (const FontGlyph& glyph : font.glyphs) {
        // One code within the layout is enough; the glyph's other codes are passed over in the
        // loop below.
        if (std::ranges::none_of(glyph.codes,
                                 [&](char32_t code) { return offsetOfCode(layout, start, code).has_value(); })) {
            plan.refusal = glyphName(glyph, fontName) + " lies outside the codes " + codeMapText(layout) + ".";
            return plan;
        }
        if (auto refusal = placeRefusal(layout, font, glyph, fontName)) {
            plan.refusal = std::move(refusal);
            return plan;
        }
        const CellPlace place = placeInCell(layout, font, glyph);
        for (const char32_t code : glyph.codes) {
            const auto cell = offsetOfCode(layout, start, code);
            if (!cell)
                continue;
            // The whole cell is drawn, not just the glyph's box, so that nothing of the cell's
            // former glyph shows around a smaller one.
            for (int y = 0; y < layout.height; ++y)
                for (int x = 0; x < layout.width; ++x) {
                    // The cell's own offset serves as the start, so the glyph asked for is number
                    // 0.
                    const auto bit = glyphBit(layout, image.size(), *cell, 0, x, y);
                    if (!bit) {
                        plan.refusal = "The glyph of " + codeText(code) + " reaches past the end of " +
                                       std::string(imageName) + ", which holds " + std::to_string(image.size()) +
                                       " bytes.";
                        return plan;
                    }
                    const int column = x - place.left;
                    const int row = y - place.top;
                    // The bounds must be tested before inked(), which checks none: in a box 8
                    // wide, column -1 of row 1 would index pixel 7, the end of the row above.
                    const bool ink = column >= 0 && row >= 0 && column < glyph.width && row < glyph.height &&
                                     glyph.inked(column, row);
                    const auto mask = static_cast<std::uint8_t>(1u << bit->bit);
                    // The image's byte is taken the first time a byte is touched; later pixels
                    // change the pending value. Bits that belong to no drawn pixel thus keep their
                    // state, and where two glyphs share a code the later one wins.
                    std::uint8_t& byte = bytes.try_emplace(bit->index, image[bit->index]).first->second;
                    // Ink sets the bit, or clears it when the layout inverts; the background does
                    // the opposite. Bit 5 has mask 0x20.
                    byte = static_cast<std::uint8_t>(ink != layout.invert ? byte | mask : byte & ~mask);
                }
        }
    }
    // The map is ordered, so the writes ascend by offset. Bytes that already hold their value are
    // left out, and importing a font that is already there gives an empty plan without a refusal.
    for (const auto& [index, value] : bytes)
        if (value != image[index])
            plan.writes.push_back({index, value});
    return plan;
}
