/*
 * Forwards each StringGrid call to a StringGridWidget and keeps no cell text of its own, so a read
 * gives what the widget holds then.
 */
#pragma once

#include "view/string_grid.h"
#include "widgets/grid_widget.h"

// Lets the word grid's logic work on the window's grid widget.
class GridCells final : public StringGrid {
public:
    explicit GridCells(StringGridWidget& grid) : grid_(grid) {}

    // The std::string is UTF-8, as SetCells expects back, so é is two bytes here.
    std::string Cells(int col, int row) const override { return grid_.Cells(col, row).toStdString(); }
    void SetCells(int col, int row, const std::string& text) override
    {
        grid_.SetCells(col, row, QString::fromStdString(text));
    }
    void SetColWidths(int col, int width) override { grid_.SetColWidths(col, width); }
    int RowCount() const override { return grid_.RowCount(); }
    bool Enabled() const override { return grid_.isEnabled(); }
    int Col() const override { return grid_.Col(); }
    int Row() const override { return grid_.Row(); }
    void Refresh() override { grid_.Refresh(); }

private:
    // Borrowed, not owned: the widget must outlive this adapter.
    StringGridWidget& grid_;
};
