#include "view/word_grid_source.h"

CellText WordGridSource::cellText(int col, int row) const
{
    return ::cellText(image_.bytes(), image_.offset(), col, row);
}

std::optional<CellFill> WordGridSource::cellFill(int col, int row) const
{
    return pixelFill(image_.bytes(), image_.offset(), col, row, image_.blackAndWhite(), image_.showsImage());
}

GridRowKey WordGridSource::rowKey(int row) const
{
    return ::rowKey(image_.bytes(), image_.offset(), row, image_.blackAndWhite(), image_.showsImage());
}

std::optional<ShownBit> WordGridSource::bitAt(int col, int row) const
{
    return shownBit(image_.bytes().size(), image_.offset(), col, row);
}
