/*
 * Answers the grid's questions about its cells by reading the image at each call and handing its
 * bytes, offset and modes to free functions, so the image must outlive this object.
 */
#include "view/word_grid_source.h"

#include "view/grid_layout.h"

const GridShape& WordGridSource::wordGridShape()
{
    // Built on the first call and then kept, so the returned reference stays valid.
    static const GridShape shape = [] {
        using namespace GridLayout;
        GridShape made{ColCount, RowCount, FixedCols, FixedRows, {}, DefaultRowHeight};
        for (int col = 0; col < ColCount; ++col)
            made.colWidths.push_back(columnWidth(col));
        return made;
    }();
    return shape;
}

std::span<const WidestText> WordGridSource::widestTexts()
{
    using namespace GridLayout;
    static constexpr WidestText texts[] = {
        {AddressCol, "Offset"}, {AddressCol, "00000000"}, {FirstHexCol, "+0"}, {FirstHexCol, "FF"}};
    return texts;
}

const GridShape& WordGridSource::shape() const
{
    return wordGridShape();
}

CellText WordGridSource::cellText(int col, int row) const
{
    // The leading :: reaches the free function, which the member of the same name would hide.
    return ::cellText(image_.bytes(), image_.offset(), col, row);
}

std::optional<CellFill> WordGridSource::cellFill(int col, int row) const
{
    return pixelFill(image_.bytes(), image_.offset(), col, row, image_.blackAndWhite(), image_.hasImage());
}

CellFrames WordGridSource::cellFrames(int col, int row) const
{
    return ::cellFrames(image_, col, row);
}

GridRowKey WordGridSource::rowKey(int row) const
{
    // Frames depend on the marks and the found bytes; without them, rows framed differently could
    // have equal keys.
    return ::rowKey(image_.bytes(), image_.offset(), row, image_.blackAndWhite(), image_.hasImage(),
                    rowMarks(image_, row), rowFound(image_, row));
}

CellSpeech WordGridSource::cellSpeech(int col, int row) const
{
    return ::cellSpeech(image_.bytes(), image_.offset(), col, row);
}

std::optional<ImageBit> WordGridSource::bitAt(int col, int row) const
{
    return shownBit(image_.bytes().size(), image_.offset(), col, row);
}
