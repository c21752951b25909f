#pragma once

#include "view/grid_source.h"
#include "widgets/unselectable_table.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>

#include <unordered_map>

class GridWidget;

// The grid as assistive technology reads it, as Qt's item views give their
// tables: a table of every row and column the grid has, the fixed ones its
// headers, each cell a child. A cell's interface is made when it is first asked
// for and kept for its position, whatever the view shows there, until the
// grid shows another image: its name and state are read from the grid each
// time. Nothing of it is made while no assistive technology reads the grid.
class GridAccessible final : public QAccessibleWidget, public UnselectableTable {
public:
    explicit GridAccessible(GridWidget& grid);
    ~GridAccessible() override;
    GridAccessible(const GridAccessible&) = delete;
    GridAccessible& operator=(const GridAccessible&) = delete;

    // Installs, once, the factory that gives each grid its table.
    static void install();

    // The cells' interfaces made so far.
    std::size_t cellsMade() const { return cells_.size(); }

    // What the grid tells while assistive technology reads it: its current cell
    // moved or it took the focus (the cell takes the focus); rows `first` to
    // `last` show other cells (a model change, and each cell already made whose
    // bit or name changed says so); it shows another image (every cell made is
    // dropped).
    static void tellCurrentCell(GridWidget& grid);
    static void tellRowsChanged(GridWidget& grid, int first, int last);
    static void tellShownAnew(GridWidget& grid);

    // QAccessibleInterface
    void* interface_cast(QAccessible::InterfaceType type) override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    // QAccessibleTableInterface, beside the selection UnselectableTable answers
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int columnCount() const override;
    int rowCount() const override;
    void modelChange(QAccessibleTableModelChangeEvent* event) override;

private:
    // A cell made, and what it said when last told.
    struct Made {
        QAccessible::Id id;
        CellSpeech told;
    };

    // The grid's table, while assistive technology reads it.
    static GridAccessible* of(GridWidget& grid);
    GridWidget& grid() const;
    void dropCells();

    mutable std::unordered_map<int, Made> cells_; // by row * columns + column
};

// One cell of the grid: a header, an address, a byte's value or a bit as a
// check box.
class GridCellAccessible final : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    GridCellAccessible(GridWidget& grid, int col, int row);

    // QAccessibleInterface
    void* interface_cast(QAccessible::InterfaceType type) override;
    bool isValid() const override { return !grid_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text type) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

    // QAccessibleTableCellInterface
    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override;
    int columnIndex() const override { return col_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override;

private:
    QPointer<GridWidget> grid_;
    int col_;
    int row_;
};
