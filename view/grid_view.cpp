/*
 * Fills a string grid with its headings, column widths and the image's bytes as hexadecimal and
 * single bits, and chooses the fill of a pixel cell from its text. RefreshView writes a bit as "1"
 * or "0", and pixelFill turns those same digits into white or black.
 */
#include "view/grid_view.h"

#include "base/conversions.h"
#include "view/grid_layout.h"

using namespace GridLayout;

void setUpGridHeader(StringGrid& grid)
{
    for (const auto& header : HeaderCells)
        grid.SetCells(header.col, 0, header.text);
    grid.SetColWidths(AddressCol, AddressColWidth);
    grid.SetColWidths(SpacerCol, SpacerColWidth);
    for (const int separator : SeparatorCols)
        grid.SetColWidths(separator, SeparatorColWidth);
}

void RefreshView(StringGrid& grid, std::span<const std::uint8_t> image, std::int32_t offset)
{
    const std::int64_t imageSize = static_cast<std::int64_t>(image.size());
    // Held in 64 bits, so that counting on from an offset near the 32-bit limit can't overflow.
    std::int64_t index = offset;
    for (int row = FirstDataRow; row < grid.RowCount(); ++row) {
        // The address depends on the row's first byte alone, while each byte below is tested for
        // itself: a row cut by the image's end keeps its address and gets blanks for the missing
        // bytes.
        const bool rowHasBytes = index >= 0 && index < imageSize;
        grid.SetCells(AddressCol, row, rowHasBytes ? IntToHex(static_cast<std::uint32_t>(index), 8) : "");
        // `index` advances with each byte, blank ones included, and carries over to the next row.
        for (int byte = 0; byte < BytesPerRow; ++byte, ++index) {
            const int group = byteOfGroup(byte); // byte +k is shown by group 3 - k, and back
            const bool exists = index >= 0 && index < imageSize;
            const std::uint8_t value = exists ? image[static_cast<std::size_t>(index)] : 0;
            for (int bit = 7; bit >= 0; --bit)
                grid.SetCells(bitColumn(group, bit), row, exists ? ((value >> bit) & 1 ? "1" : "0") : "");
            grid.SetCells(FirstHexCol + byte, row, exists ? IntToHex(value, 2) : "");
        }
    }
    grid.Refresh();
}

std::optional<Rgb> pixelFill(int col, int row, std::string_view text, bool blackAndWhite, bool gridEnabled)
{
    // An empty pixel cell has no byte behind it and keeps its default look.
    if (!isPixelCell(col, row) || !blackAndWhite || !gridEnabled || text.empty())
        return std::nullopt;
    // The low 8 bits of v * 255: "1" is white, "0" black.
    const auto level = static_cast<std::uint8_t>((std::int64_t{StrToIntDef(text, 0)} * 255) & 0xFF);
    return Rgb{level, level, level};
}
