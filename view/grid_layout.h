#pragma once

#include "navigation/offset_range.h"

#include <cstdint>

// The word grid's shape: a fixed address column, four hexadecimal byte columns,
// a spacer, then four groups of eight pixel columns split by narrow separators.
// The groups run from byte +3 down to byte +0, so a row's 32 pixels read as the
// little-endian word from its most significant bit.
namespace GridLayout {

inline constexpr int ColCount = 41;
inline constexpr int RowCount = 31;
inline constexpr int FixedCols = 1;
inline constexpr int FixedRows = 1;
inline constexpr int DefaultColWidth = 17;
inline constexpr int DefaultRowHeight = 14;

inline constexpr int AddressCol = 0;
inline constexpr int AddressColWidth = 55;
inline constexpr int FirstHexCol = 1; // byte +0; byte +k is in column 1 + k
inline constexpr int SpacerCol = 5;
inline constexpr int SpacerColWidth = 15;
inline constexpr int SeparatorCols[] = {14, 23, 32};
inline constexpr int SeparatorColWidth = 5;
inline constexpr int BytesPerRow = 4;
inline constexpr int FirstDataRow = 1;

// The bytes the view shows at once: a word in each data row.
inline constexpr int ViewBytes = (RowCount - FirstDataRow) * BytesPerRow;
// The document's shared offset ranges over the image as this view does.
static_assert(ViewBytes == OffsetRange::SpanBytes);
// One wheel notch moves the view by two rows.
inline constexpr int WheelStepBytes = 2 * BytesPerRow;

// The header row labels the address column and each byte, over its hex column
// and over the middle of its pixel group.
struct HeaderCell {
    int col;
    const char* text;
};
inline constexpr HeaderCell HeaderCells[] = {
    {0, "Offset"}, {1, "+0"}, {2, "+1"}, {3, "+2"}, {4, "+3"}, {10, "+3"}, {19, "+2"}, {28, "+1"}, {37, "+0"},
};

// The width of a column in pixels.
constexpr int columnWidth(int col)
{
    if (col == AddressCol)
        return AddressColWidth;
    if (col == SpacerCol)
        return SpacerColWidth;
    for (const int separator : SeparatorCols)
        if (col == separator)
            return SeparatorColWidth;
    return DefaultColWidth;
}

// The byte of its row (+0 to +3) that a group shows.
constexpr int byteOfGroup(int group)
{
    return 3 - group;
}

// The column of bit `bit` (7 = most significant) of a group.
constexpr int bitColumn(int group, int bit)
{
    return 9 * group + 13 - bit;
}

} // namespace GridLayout
