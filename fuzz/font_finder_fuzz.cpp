// Any bytes through the font finder: every candidate lies inside the bytes,
// on a layout whose text reads back as itself, with a confidence it lists,
// best first.
#include "fuzz/require.h"
#include "glyphs/font_finder.h"
#include "glyphs/glyph_layout.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    const auto found = findFonts(bytes);
    for (std::size_t index = 0; index < found.size(); ++index) {
        const FontCandidate& candidate = found[index];
        require(candidate.confidence >= 0.1 && candidate.confidence <= 1);
        require(index == 0 || found[index - 1].confidence >= candidate.confidence);
        require(candidate.glyphs >= 1 && candidate.offset >= 0);
        require(candidate.offset + (candidate.glyphs - 1) * candidate.layout.next + glyphBytes(candidate.layout) <=
                static_cast<std::int64_t>(size));
        const ParsedLayout parsed = parseGlyphLayout(glyphLayoutText(candidate.layout));
        require(parsed.layout && *parsed.layout == candidate.layout);
    }
    return 0;
}
