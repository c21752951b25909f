#include "glyphs/font_regions.h"

#include <algorithm>

namespace {

constexpr std::size_t BlockBytes = 32;
// Blocks that do not look like glyphs between two that do, still taken as one
// run: a glyph or two of a font may be dense or blank.
constexpr std::size_t GapBlocks = 2;
// Blocks added on either side of a run, since its edge blocks mix glyphs with
// what lies around them.
constexpr std::size_t MarginBlocks = 1;
constexpr std::size_t ShortestRegion = 80; // 16 glyphs of 5 bytes

bool looksLikeGlyphs(std::span<const std::uint8_t> block)
{
    int zeros = 0, full = 0, text = 0;
    std::uint8_t anySet = 0;
    bool allSame = true;
    for (const std::uint8_t byte : block) {
        zeros += byte == 0x00 ? 1 : 0;
        full += byte == 0xff ? 1 : 0;
        text += (byte >= 0x20 && byte < 0x7f) || byte == 0 || byte == '\r' || byte == '\n' ? 1 : 0;
        anySet |= byte;
        allSame = allSame && byte == block[0];
    }
    const auto size = static_cast<int>(block.size());
    if (allSame || full * 2 > size)
        return false;
    return zeros * 5 >= size || (anySet != 0xff && text * 8 < size * 7);
}

} // namespace

std::vector<ByteRegion> fontLikeRegions(std::span<const std::uint8_t> bytes)
{
    std::vector<ByteRegion> regions;
    const std::size_t blocks = bytes.size() / BlockBytes;
    std::size_t lastFlagged = 0;
    bool open = false;
    const auto close = [&](std::size_t endBlock) {
        ByteRegion region{regions.back().begin, std::min(bytes.size(), (endBlock + MarginBlocks) * BlockBytes)};
        regions.back() = region;
        if (region.end - region.begin < ShortestRegion)
            regions.pop_back();
    };
    for (std::size_t block = 0; block < blocks; ++block) {
        if (!looksLikeGlyphs(bytes.subspan(block * BlockBytes, BlockBytes)))
            continue;
        if (open && block - lastFlagged > GapBlocks + 1) {
            close(lastFlagged + 1);
            open = false;
        }
        if (!open) {
            regions.push_back({(block - std::min(block, MarginBlocks)) * BlockBytes, 0});
            open = true;
        }
        lastFlagged = block;
    }
    if (open)
        close(lastFlagged + 1);
    return regions;
}
