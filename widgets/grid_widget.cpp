#include "widgets/grid_widget.h"

#include "widgets/grid_accessible.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

QString textOf(const CellText& text)
{
    return QString::fromLatin1(text.view().data(), static_cast<qsizetype>(text.view().size()));
}

} // namespace

GridWidget::GridWidget(const GridSource& source, QWidget* parent)
    : QAbstractScrollArea(parent), shape_(source.shape()), source_(source),
      rowHeights_(static_cast<std::size_t>(shape_.rowCount), shape_.rowHeight), col_(shape_.fixedCols),
      row_(shape_.fixedRows), refreshedRows_(static_cast<std::size_t>(shape_.rowCount))
{
    // Before anything it does tells assistive technology of it.
    GridAccessible::install();
    setFocusPolicy(Qt::StrongFocus);
    // Every pixel is painted by paintEvent, so Qt need not clear the viewport first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    horizontalScrollBar()->installEventFilter(this);
    verticalScrollBar()->installEventFilter(this);
    updateScrollBars();
}

QString GridWidget::cellText(int col, int row) const
{
    return textOf(source_.cellText(col, row));
}

int GridWidget::colWidth(int col) const
{
    return shape_.colWidths[static_cast<std::size_t>(col)];
}

int GridWidget::rowHeight(int row) const
{
    return rowHeights_[static_cast<std::size_t>(row)];
}

QRect GridWidget::cellRect(int col, int row) const
{
    const int x = colAxis().startOf(col);
    const int y = rowAxis().startOf(row);
    if (x < 0 || y < 0)
        return {};
    return {x, y, colWidth(col), rowHeight(row)};
}

std::optional<GridCell> GridWidget::cellAt(QPoint at) const
{
    const int col = colAxis().cellAt(at.x());
    const int row = rowAxis().cellAt(at.y());
    if (col < 0 || row < 0)
        return std::nullopt;
    return GridCell{col, row};
}

GridAxis GridWidget::colAxis() const
{
    return {shape_.colWidths, fixedCols(), fixedCols() + horizontalScrollBar()->value(), viewport()->width()};
}

GridAxis GridWidget::rowAxis() const
{
    return {rowHeights_, fixedRows(), fixedRows() + verticalScrollBar()->value(), viewport()->height()};
}

// The scroll bars count non-fixed cells, not pixels: the grid scrolls by whole cells.
void GridWidget::updateScrollBars()
{
    const auto fit = [](QScrollBar* bar, const GridAxis& axis) {
        bar->setRange(0, axis.lastFirst() - axis.fixed);
        bar->setPageStep(std::max(1, axis.wholeCells()));
    };
    fit(horizontalScrollBar(), colAxis());
    fit(verticalScrollBar(), rowAxis());
}

void GridWidget::moveCurrent(int col, int row, Scrolling scrolling)
{
    viewport()->update(cellRect(col_, row_));
    const int fromCol = std::exchange(col_, std::clamp(col, fixedCols(), colCount() - 1));
    const int fromRow = std::exchange(row_, std::clamp(row, fixedRows(), rowCount() - 1));
    if (scrolling == Scrolling::IntoView) {
        horizontalScrollBar()->setValue(colAxis().firstShowing(col_) - fixedCols());
        verticalScrollBar()->setValue(rowAxis().firstShowing(row_) - fixedRows());
    }
    viewport()->update(cellRect(col_, row_));
    if (col_ != fromCol || row_ != fromRow)
        GridAccessible::tellCurrentCell(*this);
}

bool GridWidget::moveToCellAt(QPoint at, Scrolling scrolling)
{
    const auto cell = cellAt(at);
    if (!cell || cell->col < fixedCols() || cell->row < fixedRows())
        return false;
    moveCurrent(cell->col, cell->row, scrolling);
    return true;
}

void GridWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        painter_.forgetLayouts();
    QAbstractScrollArea::changeEvent(event);
}

void GridWidget::refresh(int movedRows)
{
    if (const auto changed = refreshRows(movedRows))
        GridAccessible::tellRowsChanged(*this, changed->first, changed->last);
}

// The current cell is told again: the one a screen reader had is gone.
void GridWidget::showAnew()
{
    forgetRefreshed();
    refreshRows(0);
    GridAccessible::tellShownAnew(*this);
    GridAccessible::tellCurrentCell(*this);
}

// The rows that moved show other cells than before too, though they need no
// painting.
std::optional<GridWidget::RowSpan> GridWidget::refreshRows(int movedRows)
{
    QRegion stale = movedRows != 0 ? movePaintedRows(movedRows) : QRegion();
    const int width = viewport()->width();
    RowSpan changed{movedRows != 0 ? fixedRows() : rowCount(), movedRows != 0 ? rowCount() - 1 : -1};
    rowAxis().forEachShown([&](int row, int y) {
        auto& known = refreshedRows_[static_cast<std::size_t>(row)];
        const GridRowKey key = source_.rowKey(row);
        if (known != key) {
            known = key;
            stale += QRect(0, y, width, rowHeight(row) + GridLineWidth);
            changed.first = std::min(changed.first, row);
            changed.last = std::max(changed.last, row);
        }
    });
    viewport()->repaint(stale);
    if (changed.last < 0)
        return std::nullopt;
    return changed;
}

// The window's backing store moves the pixels; the rows that come in, and
// anything Qt could not move, are left for the repaint that follows. The current
// cell's look went with its row, so it and the cell now under it are stale.
QRegion GridWidget::movePaintedRows(int movedRows)
{
    const auto first = rowHeights_.begin() + fixedRows();
    if (first == rowHeights_.end() || !std::all_of(first, rowHeights_.end(), [&](int h) { return h == *first; }))
        return {};
    const int pitch = *first + GridLineWidth;
    int top = 0;
    for (int row = 0; row < fixedRows(); ++row)
        top += rowHeight(row) + GridLineWidth;
    const int bottom = std::min(top + (rowCount() - rowAxis().first) * pitch, viewport()->height());
    const int distance = movedRows * pitch;
    if (std::abs(distance) >= bottom - top)
        return {};
    viewport()->scroll(0, -distance, QRect(0, top, viewport()->width(), bottom - top));

    const auto moveRow = [&](int row) {
        auto& known = refreshedRows_[static_cast<std::size_t>(row)];
        const int from = row + movedRows;
        if (from >= fixedRows() && from < rowCount())
            known = refreshedRows_[static_cast<std::size_t>(from)];
        else
            known.reset();
    };
    if (movedRows > 0)
        for (int row = fixedRows(); row < rowCount(); ++row)
            moveRow(row);
    else
        for (int row = rowCount() - 1; row >= fixedRows(); --row)
            moveRow(row);
    QRegion current(cellRect(col_, row_));
    if (const int from = row_ - movedRows; from >= fixedRows() && from < rowCount())
        current += cellRect(col_, from);
    return current;
}

void GridWidget::forgetRefreshed()
{
    std::fill(refreshedRows_.begin(), refreshedRows_.end(), std::nullopt);
}

std::vector<GridCellPaint> GridWidget::cellsToPaint(const QRect& area) const
{
    struct Span {
        int cell, start, size;
        bool meets(int from, int to) const { return start <= to && start + size + GridLineWidth > from; }
    };
    std::vector<Span> cols;
    colAxis().forEachShown([&](int col, int x) {
        if (const Span span{col, x, colWidth(col)}; span.meets(area.left(), area.right()))
            cols.push_back(span);
    });
    std::vector<GridCellPaint> cells;
    const bool focus = hasFocus();
    rowAxis().forEachShown([&](int row, int y) {
        if (!Span{row, y, rowHeight(row)}.meets(area.top(), area.bottom()))
            return;
        for (const Span& col : cols) {
            const bool selected = col.cell == col_ && row == row_;
            GridCellPaint& cell = cells.emplace_back(
                GridCellPaint{col.cell,
                              QRect(col.start, y, col.size, rowHeight(row)),
                              {selected, selected && focus, col.cell < fixedCols() || row < fixedRows()},
                              std::nullopt,
                              {},
                              source_.cellFrames(col.cell, row)});
            cell.fill = source_.cellFill(col.cell, row);
            if (!cell.fill)
                cell.text = cellText(col.cell, row);
        }
    });
    return cells;
}

// Each rectangle of the region is painted on its own, clipped to it: the
// painter is far quicker within one rectangle than within a region of several.
void GridWidget::paintEvent(QPaintEvent* event)
{
    const QPalette& colours = palette();
    QPainter painter(viewport());
    for (const QRect& area : event->region()) {
        painter.setClipRect(area);
        painter_.paint(painter, area, cellsToPaint(area), colours, viewport()->font());
    }
}

void GridWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        dragging_ = moveToCellAt(event->position().toPoint(), Scrolling::IntoView);
    emit pressed(event->button(), event->modifiers(), event->position().toPoint());
}

// Qt's default would handle the second press of a double click as a press; here
// it is reported but leaves the current cell where the first press put it, and
// starts no drag.
void GridWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    dragging_ = false;
    emit pressed(event->button(), event->modifiers(), event->position().toPoint());
}

// A drag follows the pointer over the cells in view; scrolling under a pointer
// that stays put would carry the current cell away.
void GridWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (dragging_ && event->buttons().testFlag(Qt::LeftButton))
        moveToCellAt(event->position().toPoint(), Scrolling::None);
}

void GridWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        dragging_ = false;
    QAbstractScrollArea::mouseReleaseEvent(event);
}

void GridWidget::keyPressEvent(QKeyEvent* event)
{
    const bool control = event->modifiers().testFlag(Qt::ControlModifier);
    const int page = std::max(1, rowAxis().wholeCells());
    switch (event->key()) {
    case Qt::Key_Left:
        moveCurrent(col_ - 1, row_);
        break;
    case Qt::Key_Right:
        moveCurrent(col_ + 1, row_);
        break;
    case Qt::Key_Up:
        moveCurrent(col_, row_ - 1);
        break;
    case Qt::Key_Down:
        moveCurrent(col_, row_ + 1);
        break;
    case Qt::Key_PageUp:
        moveCurrent(col_, row_ - page);
        break;
    case Qt::Key_PageDown:
        moveCurrent(col_, row_ + page);
        break;
    case Qt::Key_Home:
        moveCurrent(fixedCols(), control ? fixedRows() : row_);
        break;
    case Qt::Key_End:
        moveCurrent(colCount() - 1, control ? rowCount() - 1 : row_);
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
    }
}

void GridWidget::wheelEvent(QWheelEvent* event)
{
    takeWheel(*event);
    event->accept();
}

// The wheel over a scroll bar is the wheel over the grid: it must not scroll
// the cells instead.
bool GridWidget::eventFilter(QObject* watched, QEvent* event)
{
    const bool overBar = watched == horizontalScrollBar() || watched == verticalScrollBar();
    if (overBar && event->type() == QEvent::Wheel) {
        takeWheel(*static_cast<QWheelEvent*>(event));
        event->accept();
        return true;
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

// Part of a notch is kept until the rest of it comes.
void GridWidget::takeWheel(const QWheelEvent& event)
{
    if (const int notches = wheelSteps_.add(event.angleDelta().y()); notches != 0)
        emit wheelTurned(notches);
}

// The current cell takes the focus with the grid, once Qt has told that the
// grid took it, which it does after this.
void GridWidget::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update(cellRect(col_, row_));
    if (QAccessible::isActive())
        QMetaObject::invokeMethod(
            this, [this] { GridAccessible::tellCurrentCell(*this); }, Qt::QueuedConnection);
}

void GridWidget::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update(cellRect(col_, row_));
}

void GridWidget::resizeEvent(QResizeEvent*)
{
    forgetRefreshed(); // other cells may be shown
    updateScrollBars();
}

void GridWidget::scrollContentsBy(int, int)
{
    forgetRefreshed(); // other cells are shown
    viewport()->update();
}
