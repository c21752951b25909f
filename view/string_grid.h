#pragma once

#include <string>

// What the word grid's logic needs of a string grid: cell texts by column and
// row, column widths, and an immediate repaint.
class StringGrid {
public:
    virtual ~StringGrid() = default;

    virtual std::string Cells(int col, int row) const = 0;
    virtual void SetCells(int col, int row, const std::string& text) = 0;
    virtual void SetColWidths(int col, int width) = 0;
    virtual int RowCount() const = 0;
    virtual bool Enabled() const = 0;
    // The current cell.
    virtual int Col() const = 0;
    virtual int Row() const = 0;
    // Repaints the whole grid before returning.
    virtual void Refresh() = 0;
};
