/*
 * Builds a whole PSF2 file in memory by appending in file order: the magic, seven header words,
 * the glyph rows and, if needed, the Unicode table. Nothing is patched afterwards, so the order of
 * the calls is the format itself.
 */
#include "glyphs/psf_writer.h"

#include "glyphs/glyph_codes.h"
#include "glyphs/psf2_format.h"

namespace {

void addWord(std::vector<std::uint8_t>& bytes, std::uint32_t word)
{
    // Lowest byte first: 32 becomes 20 00 00 00 in hexadecimal.
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<std::uint8_t>(word >> shift));
}

} // namespace

std::vector<std::uint8_t> psf2Font(const FontGlyphs& font, std::span<const std::uint8_t> image)
{
    const GlyphLayout& layout = font.layout;
    const auto rowBytes = static_cast<std::uint32_t>((layout.width + 7) / 8);
    const auto height = static_cast<std::uint32_t>(layout.height);
    // Without a table a reader takes glyph k for code k, which already holds when the first code
    // is 0.
    const bool unicode = layout.first != 0;
    std::vector<std::uint8_t> bytes(Psf2Magic.begin(), Psf2Magic.end());
    addWord(bytes, 0); // the version
    addWord(bytes, Psf2HeaderBytes);
    addWord(bytes, unicode ? Psf2HasTable : 0);
    addWord(bytes, static_cast<std::uint32_t>(font.count));
    addWord(bytes, rowBytes * height);
    addWord(bytes, height);
    addWord(bytes, static_cast<std::uint32_t>(layout.width));
    for (std::int64_t glyph = 0; glyph < font.count; ++glyph)
        for (int y = 0; y < layout.height; ++y)
            for (std::uint32_t byte = 0; byte < rowBytes; ++byte) {
                std::uint8_t bits = 0;
                for (int bit = 0; bit < 8; ++bit) {
                    const int x = static_cast<int>(byte) * 8 + bit;
                    // The bits past the width stay 0: at width 10 the second byte holds pixels 8
                    // and 9 and six clear bits.
                    if (x < layout.width && isInk(font, image, glyph, x, y))
                        bits = static_cast<std::uint8_t>(bits | 0x80u >> bit);
                }
                bytes.push_back(bits);
            }
    if (unicode)
        for (std::int64_t glyph = 0; glyph < font.count; ++glyph) {
            // A surrogate has no UTF-8: its glyph is left without a code.
            for (const char byte : utf8Of(font.code(glyph)))
                bytes.push_back(static_cast<std::uint8_t>(byte));
            // Written even for a glyph without a code, or the codes after it would each slip to
            // the glyph before.
            bytes.push_back(Psf2TableEnd);
        }
    return bytes;
}
