#pragma once

#include "fuzz/require.h"
#include "glyphs/font_import.h"

#include <cstdint>
#include <vector>

// What every font read from any bytes holds to: a refusal says why there is
// none, each glyph's ink covers its box, and its import into a small image,
// in a layout of rows and one of pages, writes only bytes of the image, or
// nothing with a refusal.
inline void checkFontImport(const ReadFont& read)
{
    require(read.font.has_value() == read.refusal.empty());
    if (!read.font)
        return;
    for (const FontGlyph& glyph : read.font->glyphs)
        require(glyph.width >= 0 && glyph.height >= 0 &&
                glyph.ink.size() == static_cast<std::size_t>(glyph.width) * static_cast<std::size_t>(glyph.height));
    static const GlyphLayout layouts[] = {
        *parseGlyphLayout("width=8,height=16,unit=8,stride=1,next=16,glyphs=128,descent=3").layout,
        *parseGlyphLayout("pages,width=6,height=8,first=20,glyphs=96,descent=1").layout,
    };
    const std::vector<std::uint8_t> image(1024, 0xA5);
    for (const GlyphLayout& layout : layouts) {
        const ImportPlan plan = planFontImport(layout, 0, *read.font, image, "font", "image");
        require(!plan.refusal || plan.writes.empty());
        for (const ByteWrite& write : plan.writes)
            require(write.index < image.size() && write.value != image[write.index]);
    }
}
