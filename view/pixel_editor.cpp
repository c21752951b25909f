/*
 * Flips a bit by way of the grid's text: the current cell is rewritten, its byte reassembled from
 * the row's cells and stored, and the grid refilled from the image. Both checks come before the
 * first write.
 */
#include "view/pixel_editor.h"

#include "base/conversions.h"
#include "view/grid_layout.h"
#include "view/grid_view.h"

using namespace GridLayout;

void flipCurrentPixel(StringGrid& grid, std::span<std::uint8_t> image, std::int32_t offset)
{
    const int col = grid.Col();
    const int row = grid.Row();
    if (!isPixelCell(col, row))
        return;
    const std::int64_t index = imageIndex(offset, col, row);
    if (index < 0 || index >= static_cast<std::int64_t>(image.size()))
        return;

    grid.SetCells(col, row, IntToStr(1 - std::int64_t{StrToIntDef(grid.Cells(col, row), 0)}));

    // The cells are the view's model: the byte is what its eight cells now say.
    const int group = groupOf(col);
    // Needs the flipped cell already written. Cells reading 1 0 0 0 0 0 0 1 from bit 7 down give
    // 128 + 1 = 129.
    std::int64_t byte = 0;
    for (int bit = 7; bit >= 0; --bit)
        byte += std::int64_t{StrToInt(grid.Cells(bitColumn(group, bit), row))} * (std::int64_t{1} << bit);
    image[static_cast<std::size_t>(index)] = static_cast<std::uint8_t>(byte & 0xFF);

    RefreshView(grid, image, offset);
}
