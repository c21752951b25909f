#include "view/word_view.h"

#include "base/conversions.h"
#include "view/grid_layout.h"

using namespace GridLayout;

namespace {

// The image index of the first byte of a data row, which may lie beyond the image.
std::int64_t rowStart(std::int32_t offset, int row)
{
    return std::int64_t{offset} + std::int64_t{BytesPerRow} * (row - FirstDataRow);
}

bool holds(std::span<const std::uint8_t> image, std::int64_t index)
{
    return index >= 0 && index < static_cast<std::int64_t>(image.size());
}

} // namespace

std::string cellText(std::span<const std::uint8_t> image, std::int32_t offset, int col, int row)
{
    if (row < FirstDataRow) {
        for (const auto& header : HeaderCells)
            if (header.col == col)
                return header.text;
        return {};
    }
    if (row >= RowCount)
        return {};
    if (col == AddressCol) {
        const std::int64_t first = rowStart(offset, row);
        return holds(image, first) ? hexText(static_cast<std::uint32_t>(first), 8) : std::string();
    }
    if (col >= FirstHexCol && col < FirstHexCol + BytesPerRow) {
        const std::int64_t index = rowStart(offset, row) + (col - FirstHexCol);
        return holds(image, index) ? hexText(image[static_cast<std::size_t>(index)], 2) : std::string();
    }
    const auto shown = shownBit(image.size(), offset, col, row);
    if (!shown)
        return {};
    return (image[shown->index] >> shown->bit) & 1 ? "1" : "0";
}

std::optional<ShownBit> shownBit(std::size_t imageSize, std::int32_t offset, int col, int row)
{
    if (!isPixelCell(col, row))
        return std::nullopt;
    const std::int64_t index = imageIndex(offset, col, row);
    if (index < 0 || index >= static_cast<std::int64_t>(imageSize))
        return std::nullopt;
    // Bit 7 stands in a group's leftmost column.
    const int group = groupOf(col);
    return ShownBit{static_cast<std::size_t>(index), bitColumn(group, 0) - col};
}

std::optional<Rgb> pixelFill(std::span<const std::uint8_t> image, std::int32_t offset, int col, int row,
                             bool blackAndWhite, bool gridEnabled)
{
    if (!blackAndWhite || !gridEnabled)
        return std::nullopt;
    const auto shown = shownBit(image.size(), offset, col, row);
    if (!shown)
        return std::nullopt;
    const std::uint8_t level = (image[shown->index] >> shown->bit) & 1 ? 0xFF : 0x00;
    return Rgb{level, level, level};
}
