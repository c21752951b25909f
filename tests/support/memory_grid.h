#pragma once

#include "view/grid_layout.h"
#include "view/string_grid.h"

#include <array>
#include <string>
#include <vector>

// A string grid of the word grid's shape held in plain memory. It keeps what
// the cells held at the last repaint, so a test sees what the user would see.
class MemoryGrid final : public StringGrid {
public:
    static constexpr int Cols = GridLayout::ColCount;
    static constexpr int Rows = GridLayout::RowCount;
    using Texts = std::array<std::array<std::string, Rows>, Cols>;

    MemoryGrid() { widths.fill(GridLayout::DefaultColWidth); }

    std::string Cells(int col, int row) const override { return texts.at(place(col)).at(place(row)); }
    void SetCells(int col, int row, const std::string& text) override
    {
        texts.at(place(col)).at(place(row)) = text;
        ++writesToCol.at(place(col));
    }
    void SetColWidths(int col, int width) override { widths.at(place(col)) = width; }
    int RowCount() const override { return Rows; }
    bool Enabled() const override { return enabled; }
    int Col() const override { return currentCol; }
    int Row() const override { return currentRow; }
    void Refresh() override
    {
        if (keepRepaints)
            repainted.push_back(texts);
    }

    Texts texts;
    std::array<int, Cols> widths{};
    std::array<int, Cols> writesToCol{};
    bool keepRepaints = true;
    std::vector<Texts> repainted;
    bool enabled = true;
    int currentCol = 1;
    int currentRow = 1;

private:
    // A negative column or row becomes one that at() refuses too.
    static std::size_t place(int index) { return static_cast<std::size_t>(index); }
};
