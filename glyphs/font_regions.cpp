#include "glyphs/font_regions.h"

#include <algorithm>

namespace {

constexpr std::size_t BlockBytes = 32;
// Blocks that do not look like glyphs between two that do, still taken as one
// run: a glyph or two of a font may be dense, and large glyphs blank (a
// space of 32 × 32 pixels is 128 zero bytes).
constexpr std::size_t GapBlocks = 2;
constexpr std::size_t BlankBlocks = 16;
// Blocks added on either side of a run, since its edge blocks mix glyphs with
// what lies around them.
constexpr std::size_t MarginBlocks = 1;
// The margin, and a block of glyphs and other bytes mixed.
static_assert(RegionEdgeBytes == (MarginBlocks + 1) * BlockBytes);
constexpr std::size_t ShortestRegion = 80; // 16 glyphs of 5 bytes

// Neighbouring rows of a glyph (or columns, in pages) are often the same
// byte, as a stem or a bar goes on; in code, text and packed data they seldom
// are. Dense fonts that use every bit and few blank lines show it.
constexpr int RepeatedBytes = 4;

enum class Block { Glyphs, Blank, Other };

Block kindOf(std::span<const std::uint8_t> block)
{
    int zeros = 0, full = 0, text = 0, repeats = 0;
    std::uint8_t anySet = 0;
    bool allSame = true;
    for (std::size_t at = 0; at < block.size(); ++at) {
        const std::uint8_t byte = block[at];
        repeats += at > 0 && byte == block[at - 1] ? 1 : 0;
        zeros += byte == 0x00 ? 1 : 0;
        full += byte == 0xff ? 1 : 0;
        text += (byte >= 0x20 && byte < 0x7f) || byte == 0 || byte == '\r' || byte == '\n' ? 1 : 0;
        anySet |= byte;
        allSame = allSame && byte == block[0];
    }
    if (anySet == 0)
        return Block::Blank;
    const auto size = static_cast<int>(block.size());
    if (allSame || full * 2 > size)
        return Block::Other;
    const bool mostlyText = text * 8 >= size * 7;
    return zeros * 5 >= size || (!mostlyText && (repeats >= RepeatedBytes || anySet != 0xff)) ? Block::Glyphs
                                                                                              : Block::Other;
}

} // namespace

std::vector<ByteRegion> fontLikeRegions(std::span<const std::uint8_t> bytes)
{
    std::vector<ByteRegion> regions;
    const std::size_t blocks = bytes.size() / BlockBytes;
    std::size_t lastGlyphs = 0;
    std::size_t others = 0; // blocks of other bytes since the last of glyphs
    std::size_t blanks = 0; // blank blocks since then
    bool open = false;
    const auto close = [&] {
        regions.back().end = std::min(bytes.size(), (lastGlyphs + 1 + MarginBlocks) * BlockBytes);
        if (regions.back().end - regions.back().begin < ShortestRegion)
            regions.pop_back();
        open = false;
    };
    for (std::size_t block = 0; block < blocks; ++block) {
        const Block kind = kindOf(bytes.subspan(block * BlockBytes, BlockBytes));
        if (kind != Block::Glyphs) {
            others += kind == Block::Other ? 1 : 0;
            blanks += kind == Block::Blank ? 1 : 0;
            if (open && (others > GapBlocks || blanks > BlankBlocks))
                close();
            continue;
        }
        if (!open) {
            regions.push_back({(block - std::min(block, MarginBlocks)) * BlockBytes, 0});
            open = true;
        }
        lastGlyphs = block;
        others = blanks = 0;
    }
    if (open)
        close();
    return regions;
}
