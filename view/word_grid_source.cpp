/*
 * Answers the grid's queries by asking the image for its current bytes, offset and modes at each
 * call and passing them to the free functions of the word view.
 */
#include "view/word_grid_source.h"

CellText WordGridSource::cellText(int col, int row) const
{
    // Without the `::` the name would find this member instead.
    return ::cellText(image_.bytes(), image_.offset(), col, row);
}

std::optional<CellFill> WordGridSource::cellFill(int col, int row) const
{
    return pixelFill(image_.bytes(), image_.offset(), col, row, image_.blackAndWhite(), image_.showsImage());
}

bool WordGridSource::cellMarked(int col, int row) const
{
    return ::cellMarked(image_, col, row);
}

GridRowKey WordGridSource::rowKey(int row) const
{
    return ::rowKey(image_.bytes(), image_.offset(), row, image_.blackAndWhite(), image_.showsImage(),
                    rowMarks(image_, row));
}

std::optional<ShownBit> WordGridSource::bitAt(int col, int row) const
{
    return shownBit(image_.bytes().size(), image_.offset(), col, row);
}
