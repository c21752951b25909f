/*
 * Copies a cell's text into its fixed array, dropping what exceeds the array's size, and prints
 * it.
 */
#include "view/grid_source.h"

#include <algorithm>
#include <ostream>

CellText::CellText(std::string_view text) : length_(std::min(text.size(), chars_.size()))
{
    std::copy_n(text.begin(), length_, chars_.begin());
}

std::ostream& operator<<(std::ostream& stream, const CellText& text)
{
    return stream << text.view();
}
