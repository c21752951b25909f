/*
 * Presents a GridWidget to assistive technology as a table whose cells are made on demand. Qt gets
 * the table's interface from the factory, and child() makes a cell when its index is first asked
 * for, keeping its id and the speech it was made with in cells_. The static tell functions look
 * the table up through of() and send events; the one for changed rows compares the speech kept in
 * cells_ with what the source says now. A model reset deletes the cells, so a pointer to one must
 * not be kept across it. install() has to run before Qt is first asked for a grid's interface,
 * because Qt keeps the one it made first.
 */
#include "widgets/grid_accessible.h"

#include "widgets/grid_widget.h"

#include <QWindow>

#include <utility>
#include <vector>

namespace {

QString nameOf(const CellSpeech& speech)
{
    return QString::fromStdString(speech.name);
}

// Qt tries the object's class name and then those of its base classes. Answering to GridWidget's
// own name alone leaves a subclass free to have a factory of its own; a null lets Qt go on
// looking.
QAccessibleInterface* gridFactory(const QString& key, QObject* object)
{
    auto* grid = qobject_cast<GridWidget*>(object);
    if (grid == nullptr || key != QLatin1StringView(GridWidget::staticMetaObject.className()))
        return nullptr;
    return new GridAccessible(*grid);
}

} // namespace

GridAccessible::GridAccessible(GridWidget& grid) : QAccessibleWidget(&grid, QAccessible::Table) {}

// The cells are registered with Qt, which would otherwise keep them past the grid.
GridAccessible::~GridAccessible()
{
    dropCells();
}

void GridAccessible::install()
{
    // A static's initialiser runs once, so the factory is installed once however often this is
    // called.
    static const bool installed = [] {
        QAccessible::installFactory(gridFactory);
        return true;
    }();
    static_cast<void>(installed);
}

GridAccessible* GridAccessible::of(GridWidget& grid)
{
    // Asking for the interface would make one, so nothing is built while no assistive technology
    // listens.
    if (!QAccessible::isActive())
        return nullptr;
    return dynamic_cast<GridAccessible*>(QAccessible::queryAccessibleInterface(&grid));
}

GridWidget& GridAccessible::grid() const
{
    return *static_cast<GridWidget*>(widget());
}

void GridAccessible::tellCurrentCell(GridWidget& grid)
{
    GridAccessible* table = of(grid);
    // A focus event from a grid without the keyboard focus would draw a screen reader away from
    // where the user is.
    if (table == nullptr || !grid.hasFocus())
        return;
    QAccessibleEvent focus(table->cellAt(grid.currentRow(), grid.currentCol()), QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}

void GridAccessible::tellRowsChanged(GridWidget& grid, int first, int last)
{
    GridAccessible* table = of(grid);
    if (table == nullptr)
        return;
    QAccessibleTableModelChangeEvent rows(&grid, QAccessibleTableModelChangeEvent::DataChanged);
    rows.setFirstRow(first);
    rows.setLastRow(last);
    rows.setFirstColumn(0);
    rows.setLastColumn(grid.colCount() - 1);
    QAccessible::updateAccessibility(&rows);
    // Told after the loop: a listener may ask for cells, which adds to them.
    struct Change {
        QAccessibleInterface* cell;
        bool bit;
        bool name;
    };
    std::vector<Change> changes;
    const int columns = grid.colCount();
    // Cells nobody has asked for were never told, so the loop covers just those made. With 17
    // columns, index 40 is row 2, column 6. Both `first` and `last` are included.
    for (auto& [index, made] : table->cells_) {
        const int row = index / columns;
        if (row < first || row > last)
            continue;
        CellSpeech now = grid.source().cellSpeech(index % columns, row);
        if (now == made.told)
            continue;
        // The flags are worked out against the old speech, so this must come before made.told is
        // replaced.
        changes.push_back(
            {QAccessible::accessibleInterface(made.id), now.set != made.told.set, now.name != made.told.name});
        made.told = std::move(now);
    }
    for (const Change& change : changes) {
        if (change.bit) {
            // The event names the state that changed, not its new value; a listener reads that
            // from the cell's state().
            QAccessible::State checked;
            checked.checked = true;
            QAccessibleStateChangeEvent state(change.cell, checked);
            QAccessible::updateAccessibility(&state);
        }
        if (change.name) {
            QAccessibleEvent name(change.cell, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&name);
        }
    }
}

// Qt hands the reset to the table before anyone hears of it, which drops the cells.
void GridAccessible::tellShownAnew(GridWidget& grid)
{
    if (of(grid) == nullptr)
        return;
    QAccessibleTableModelChangeEvent reset(&grid, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&reset);
}

void GridAccessible::dropCells()
{
    // Qt owns the registered cells, so clearing the map alone would leave them alive with nobody
    // holding their ids.
    for (const auto& [index, made] : cells_)
        QAccessible::deleteAccessibleInterface(made.id);
    cells_.clear();
}

void* GridAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The cast to the table interface comes before the one to void*, which would otherwise lose
    // that base's place within the object.
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

int GridAccessible::childCount() const
{
    return rowCount() * columnCount();
}

// A valid index always gives a cell: Qt's AT-SPI adaptor takes what it is given.
QAccessibleInterface* GridAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    // The same index gives the same interface until a reset, so a listener can compare pointers.
    if (const auto found = cells_.find(index); found != cells_.end())
        return QAccessible::accessibleInterface(found->second.id);
    const int col = index % columnCount();
    const int row = index / columnCount();
    auto* cell = new GridCellAccessible(grid(), col, row);
    // Registering hands the cell to Qt. The speech stored beside its id is what tellRowsChanged()
    // first compares with.
    cells_.emplace(index, Made{QAccessible::registerAccessibleInterface(cell), grid().source().cellSpeech(col, row)});
    return cell;
}

// The inverse of child(): row 2, column 6 of 17 columns gives 40. A cell of another table gives
// -1.
int GridAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    auto* cell = child != nullptr ? const_cast<QAccessibleInterface*>(child)->tableCellInterface() : nullptr;
    if (cell == nullptr || cell->table() != this)
        return -1;
    return cell->rowIndex() * columnCount() + cell->columnIndex();
}

QAccessibleInterface* GridAccessible::childAt(int x, int y) const
{
    const auto cell = grid().cellAt(grid().viewport()->mapFromGlobal(QPoint(x, y)));
    return cell ? cellAt(cell->row, cell->col) : nullptr;
}

QAccessibleInterface* GridAccessible::focusChild() const
{
    return grid().hasFocus() ? cellAt(grid().currentRow(), grid().currentCol()) : nullptr;
}

QAccessibleInterface* GridAccessible::cellAt(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return nullptr;
    return child(row * columnCount() + column);
}

QString GridAccessible::columnDescription(int column) const
{
    // The grid takes the column first, whereas Qt's table interface takes the row first.
    return grid().cellText(column, 0);
}

QString GridAccessible::rowDescription(int row) const
{
    return grid().cellText(0, row);
}

int GridAccessible::columnCount() const
{
    return grid().colCount();
}

int GridAccessible::rowCount() const
{
    return grid().rowCount();
}

void GridAccessible::modelChange(QAccessibleTableModelChangeEvent* event)
{
    // Indices depend on the column count, so cells kept across a change of it would answer for the
    // wrong places.
    if (event->modelChangeType() == QAccessibleTableModelChangeEvent::ModelReset)
        dropCells();
}

// A cell keeps its place alone and asks the grid for the rest at each call, so changed contents
// need no update here.
GridCellAccessible::GridCellAccessible(GridWidget& grid, int col, int row) : grid_(&grid), col_(col), row_(row) {}

void* GridCellAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableCellInterface)
        return static_cast<QAccessibleTableCellInterface*>(this);
    return nullptr;
}

QWindow* GridCellAccessible::window() const
{
    return grid_->window()->windowHandle();
}

QAccessibleInterface* GridCellAccessible::parent() const
{
    // Qt returns the interface it already keeps for the grid, which lets indexOfChild() compare
    // table() with itself.
    return QAccessible::queryAccessibleInterface(grid_.data());
}

QAccessibleInterface* GridCellAccessible::table() const
{
    return parent();
}

QString GridCellAccessible::text(QAccessible::Text type) const
{
    if (type != QAccessible::Name)
        return {};
    return nameOf(grid_->source().cellSpeech(col_, row_));
}

// Where the cell is painted, on the screen.
QRect GridCellAccessible::rect() const
{
    const QRect cell = grid_->cellRect(col_, row_);
    // An empty rectangle means the cell is not in view; state() reports it invisible and offscreen
    // by the same test.
    if (cell.isEmpty())
        return {};
    return {grid_->viewport()->mapToGlobal(cell.topLeft()), cell.size()};
}

QAccessible::Role GridCellAccessible::role() const
{
    switch (grid_->source().cellSpeech(col_, row_).kind) {
    case CellSpeech::Kind::ColumnHeader:
        return QAccessible::ColumnHeader;
    case CellSpeech::Kind::RowHeader:
        return QAccessible::RowHeader;
    case CellSpeech::Kind::Bit:
        return QAccessible::CheckBox;
    case CellSpeech::Kind::Text:
        break;
    }
    return QAccessible::Cell;
}

// Only the cells that can be current take the focus; a bit is checked when set.
QAccessible::State GridCellAccessible::state() const
{
    QAccessible::State state;
    const CellSpeech speech = grid_->source().cellSpeech(col_, row_);
    state.disabled = !grid_->isEnabled();
    if (grid_->cellRect(col_, row_).isEmpty()) {
        state.invisible = true;
        state.offscreen = true;
    }
    if (col_ >= grid_->fixedCols() && row_ >= grid_->fixedRows()) {
        state.focusable = true;
        state.focused = col_ == grid_->currentCol() && row_ == grid_->currentRow() && grid_->hasFocus();
    }
    if (speech.kind == CellSpeech::Kind::Bit) {
        state.checkable = true;
        state.checked = speech.set.value_or(false);
        // A bit without a value shows as unchecked and disabled, even in an enabled grid.
        state.disabled = state.disabled || !speech.set;
    }
    return state;
}

QList<QAccessibleInterface*> GridCellAccessible::columnHeaderCells() const
{
    // A cell within the fixed rows has no column header; the others name the cell in row 0,
    // however many rows are fixed.
    if (row_ < grid_->fixedRows())
        return {};
    return {table()->tableInterface()->cellAt(0, col_)};
}

QList<QAccessibleInterface*> GridCellAccessible::rowHeaderCells() const
{
    if (col_ < grid_->fixedCols())
        return {};
    return {table()->tableInterface()->cellAt(row_, 0)};
}
