#include "widgets/grid_widget.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int LineWidth = 1;
// The text starts this far in from the cell's left and top edges.
constexpr int TextMargin = 2;
// Enough for every text the grid shows at once, several times over.
constexpr qsizetype MaxLayouts = 4096;

// A disabled grid keeps its enabled colours: the program shows its data in a
// disabled grid and must not have it greyed out.
const QColor& activeColor(const QWidget& widget, QPalette::ColorRole role)
{
    return widget.palette().color(QPalette::Active, role);
}

// The classic dotted focus frame: every other pixel of the cell's edge inverted,
// so it shows over whatever colour the cell was painted with.
void drawFocusFrame(QPainter& painter, const QRect& rect)
{
    painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    const auto dot = [&](int x, int y) {
        if ((x - rect.left() + y - rect.top()) % 2 == 0)
            painter.fillRect(x, y, 1, 1, Qt::black);
    };
    for (int x = rect.left(); x <= rect.right(); ++x) {
        dot(x, rect.top());
        dot(x, rect.bottom());
    }
    for (int y = rect.top() + 1; y < rect.bottom(); ++y) {
        dot(rect.left(), y);
        dot(rect.right(), y);
    }
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

} // namespace

// Columns and rows follow the same rules, so both are laid out by this: the
// fixed cells first, then the non-fixed ones from `first` on, each cell followed
// by its grid line, until the viewport ends.
struct GridWidget::Axis {
    const std::vector<int>& sizes;
    int fixed;
    int first;  // the first non-fixed cell shown
    int extent; // the viewport's length along the axis

    int cellCount() const { return static_cast<int>(sizes.size()); }
    int sizeOf(int cell) const { return sizes[static_cast<std::size_t>(cell)]; }

    // Calls visit(cell, start) for every cell shown, in order.
    template <typename Visit>
    void forEachShown(Visit visit) const
    {
        int start = 0;
        const auto run = [&](int from, int to) {
            for (int cell = from; cell < to && start < extent; ++cell) {
                visit(cell, start);
                start += sizeOf(cell) + LineWidth;
            }
        };
        run(0, fixed);
        run(first, cellCount());
    }

    // Where the cell starts, or -1 when it is not shown.
    int startOf(int cell) const
    {
        int found = -1;
        forEachShown([&](int shown, int start) {
            if (shown == cell)
                found = start;
        });
        return found;
    }

    // The cell shown at `position`, or -1 past the last one. A grid line counts
    // as part of the cell before it.
    int cellAt(int position) const
    {
        int found = -1;
        forEachShown([&](int cell, int start) {
            if (position >= start && position <= start + sizeOf(cell))
                found = cell;
        });
        return found;
    }

    bool showsWhole(int cell) const
    {
        const int start = startOf(cell);
        return start >= 0 && start + sizeOf(cell) <= extent;
    }

    // How many non-fixed cells are shown whole: one page.
    int wholeCells() const
    {
        int count = 0;
        forEachShown([&](int cell, int start) {
            if (cell >= fixed && start + sizeOf(cell) <= extent)
                ++count;
        });
        return count;
    }

    // The furthest `first` worth scrolling to: from it on, the remaining cells
    // are all shown whole, unless the last one alone is too long.
    int lastFirst() const
    {
        int room = extent + LineWidth; // the last cell needs no line after it
        for (int cell = 0; cell < fixed; ++cell)
            room -= sizeOf(cell) + LineWidth;
        int last = cellCount();
        while (last > fixed && room >= sizeOf(last - 1) + LineWidth) {
            room -= sizeOf(last - 1) + LineWidth;
            --last;
        }
        return std::min(last, cellCount() - 1);
    }

    // The `first` nearest to the current one that shows `cell` whole.
    int firstShowing(int cell) const
    {
        Axis moved = *this;
        moved.first = std::min(first, cell);
        while (moved.first < cell && !moved.showsWhole(cell))
            ++moved.first;
        return moved.first;
    }
};

GridWidget::GridWidget(const GridShape& shape, QWidget* parent)
    : QAbstractScrollArea(parent), shape_(shape),
      colWidths_(static_cast<std::size_t>(shape.colCount), shape.defaultColWidth),
      rowHeights_(static_cast<std::size_t>(shape.rowCount), shape.defaultRowHeight), col_(shape.fixedCols),
      row_(shape.fixedRows)
{
    setFocusPolicy(Qt::StrongFocus);
    // Every pixel is painted by paintEvent, so Qt need not clear the viewport first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    horizontalScrollBar()->installEventFilter(this);
    verticalScrollBar()->installEventFilter(this);
    updateScrollBars();
}

QString GridWidget::cellText(int col, int row) const
{
    return textOf ? textOf(col, row) : QString();
}

int GridWidget::colWidth(int col) const
{
    return colWidths_[static_cast<std::size_t>(col)];
}

void GridWidget::setColWidth(int col, int width)
{
    colWidths_[static_cast<std::size_t>(col)] = width;
    updateScrollBars();
    viewport()->update();
}

int GridWidget::rowHeight(int row) const
{
    return rowHeights_[static_cast<std::size_t>(row)];
}

void GridWidget::refresh()
{
    viewport()->repaint();
}

QRect GridWidget::cellRect(int col, int row) const
{
    const int x = colAxis().startOf(col);
    const int y = rowAxis().startOf(row);
    if (x < 0 || y < 0)
        return {};
    return {x, y, colWidth(col), rowHeight(row)};
}

GridWidget::Axis GridWidget::colAxis() const
{
    return {colWidths_, fixedCols(), fixedCols() + horizontalScrollBar()->value(), viewport()->width()};
}

GridWidget::Axis GridWidget::rowAxis() const
{
    return {rowHeights_, fixedRows(), fixedRows() + verticalScrollBar()->value(), viewport()->height()};
}

// The scroll bars count non-fixed cells, not pixels: the grid scrolls by whole cells.
void GridWidget::updateScrollBars()
{
    const auto fit = [](QScrollBar* bar, const Axis& axis) {
        bar->setRange(0, axis.lastFirst() - axis.fixed);
        bar->setPageStep(std::max(1, axis.wholeCells()));
    };
    fit(horizontalScrollBar(), colAxis());
    fit(verticalScrollBar(), rowAxis());
}

void GridWidget::moveCurrent(int col, int row, Scrolling scrolling)
{
    viewport()->update(cellRect(col_, row_));
    col_ = std::clamp(col, fixedCols(), colCount() - 1);
    row_ = std::clamp(row, fixedRows(), rowCount() - 1);
    if (scrolling == Scrolling::IntoView) {
        horizontalScrollBar()->setValue(colAxis().firstShowing(col_) - fixedCols());
        verticalScrollBar()->setValue(rowAxis().firstShowing(row_) - fixedRows());
    }
    viewport()->update(cellRect(col_, row_));
}

bool GridWidget::moveToCellAt(QPoint at, Scrolling scrolling)
{
    const int col = colAxis().cellAt(at.x());
    const int row = rowAxis().cellAt(at.y());
    if (col < fixedCols() || row < fixedRows())
        return false;
    moveCurrent(col, row, scrolling);
    return true;
}

void GridWidget::reportPress(const QMouseEvent& event) const
{
    if (onMouseDown) {
        const QPoint at = event.position().toPoint();
        onMouseDown(event.button(), event.modifiers(), at.x(), at.y());
    }
}

void GridWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    const QRect dirty = event->rect();
    painter.fillRect(dirty, activeColor(*this, QPalette::Base)); // what the cells leave, beyond the last ones
    const Axis rows = rowAxis();
    colAxis().forEachShown([&](int col, int x) {
        rows.forEachShown([&](int row, int y) {
            const QRect rect(x, y, colWidth(col), rowHeight(row));
            if (rect.adjusted(0, 0, LineWidth, LineWidth).intersects(dirty))
                paintCell(painter, col, row, rect);
        });
    });
}

// Paints the cell, its grid lines on the right and below, the hook's fill, and
// last the focus frame, so that the frame shows over the fill.
void GridWidget::paintCell(QPainter& painter, int col, int row, const QRect& rect)
{
    const bool selected = col == col_ && row == row_;
    const GridDrawState state{selected, selected && hasFocus(), col < fixedCols() || row < fixedRows()};

    const QColor& line = activeColor(*this, state.fixed ? QPalette::Dark : QPalette::Midlight);
    painter.fillRect(rect.right() + 1, rect.top(), LineWidth, rect.height(), line);
    painter.fillRect(rect.left(), rect.bottom() + 1, rect.width() + LineWidth, LineWidth, line);

    QPalette::ColorRole background = QPalette::Base;
    QPalette::ColorRole foreground = QPalette::Text;
    if (state.fixed) {
        background = QPalette::Button;
        foreground = QPalette::ButtonText;
    } else if (selected && !state.focused) {
        background = QPalette::Highlight;
        foreground = QPalette::HighlightedText;
    }
    painter.fillRect(rect, activeColor(*this, background));
    if (state.fixed) { // the raised look: a light edge at the top and on the left
        const QColor& light = activeColor(*this, QPalette::Light);
        painter.fillRect(rect.left(), rect.top(), rect.width(), 1, light);
        painter.fillRect(rect.left(), rect.top() + 1, 1, rect.height() - 1, light);
    }

    const QString text = cellText(col, row);
    if (!text.isEmpty()) {
        painter.setPen(activeColor(*this, foreground));
        painter.setClipRect(rect);
        painter.drawStaticText(rect.left() + TextMargin, rect.top() + TextMargin, layoutOf(text));
        painter.setClipping(false);
    }

    if (fillOf) {
        if (const auto fill = fillOf(col, row, state))
            painter.fillRect(rect, *fill);
    }

    if (state.focused)
        drawFocusFrame(painter, rect);
}

// Laying text out is most of the cost of a repaint, and the grid shows the same
// few texts over and over ("0", "1", the bytes), so their layouts are kept.
const QStaticText& GridWidget::layoutOf(const QString& text)
{
    auto found = layouts_.find(text);
    if (found == layouts_.end()) {
        if (layouts_.size() >= MaxLayouts) // the addresses keep changing
            layouts_.clear();
        QStaticText layout(text);
        layout.setTextFormat(Qt::PlainText);
        found = layouts_.insert(text, layout);
    }
    return *found;
}

void GridWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        dragging_ = moveToCellAt(event->position().toPoint(), Scrolling::IntoView);
    reportPress(*event);
}

// Qt's default would handle the second press of a double click as a press; here
// it is reported but leaves the current cell where the first press put it, and
// starts no drag.
void GridWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    dragging_ = false;
    reportPress(*event);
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
    if (takeWheel(*event)) {
        event->accept();
        return;
    }
    // Qt scrolls by handing the event to a scroll bar, whose steps were taken here.
    passingWheelOn_ = true;
    QAbstractScrollArea::wheelEvent(event);
    passingWheelOn_ = false;
}

// The wheel over a scroll bar is the wheel over the grid: with the hooks bound it
// must not scroll the cells instead.
bool GridWidget::eventFilter(QObject* watched, QEvent* event)
{
    const bool overBar = watched == horizontalScrollBar() || watched == verticalScrollBar();
    if (overBar && event->type() == QEvent::Wheel && !passingWheelOn_ && takeWheel(*static_cast<QWheelEvent*>(event))) {
        event->accept();
        return true;
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

bool GridWidget::takeWheel(const QWheelEvent& event)
{
    const int delta = event.angleDelta().y();
    const int steps = wheelSteps_.add(delta);
    const auto& handler = delta < 0 ? onWheelDown : onWheelUp;
    // Part of a notch goes nowhere while a handler waits for the whole of it.
    bool taken = handler && steps == 0 && delta != 0;
    if (handler) {
        for (int step = 0; step < std::abs(steps); ++step) {
            if (handler())
                taken = true;
        }
    }
    return taken;
}

void GridWidget::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update(cellRect(col_, row_));
}

void GridWidget::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update(cellRect(col_, row_));
}

void GridWidget::resizeEvent(QResizeEvent*)
{
    updateScrollBars();
}

void GridWidget::scrollContentsBy(int, int)
{
    viewport()->update();
}
