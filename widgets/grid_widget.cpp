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
struct StringGridWidget::Axis {
    const std::vector<int>& sizes;
    int fixed;
    int first;  // the first non-fixed cell shown
    int extent; // the viewport's length along the axis

    int Count() const { return static_cast<int>(sizes.size()); }
    int Size(int cell) const { return sizes[static_cast<std::size_t>(cell)]; }

    // Calls visit(cell, start) for every cell shown, in order.
    template <typename Visit>
    void ForEachShown(Visit visit) const
    {
        int start = 0;
        const auto run = [&](int from, int to) {
            for (int cell = from; cell < to && start < extent; ++cell) {
                visit(cell, start);
                start += Size(cell) + LineWidth;
            }
        };
        run(0, fixed);
        run(first, Count());
    }

    // Where the cell starts, or -1 when it is not shown.
    int Start(int cell) const
    {
        int found = -1;
        ForEachShown([&](int shown, int start) {
            if (shown == cell)
                found = start;
        });
        return found;
    }

    // The cell shown at `position`, or -1 past the last one. A grid line counts
    // as part of the cell before it.
    int At(int position) const
    {
        int found = -1;
        ForEachShown([&](int cell, int start) {
            if (position >= start && position <= start + Size(cell))
                found = cell;
        });
        return found;
    }

    bool ShowsWhole(int cell) const
    {
        const int start = Start(cell);
        return start >= 0 && start + Size(cell) <= extent;
    }

    // How many non-fixed cells are shown whole: one page.
    int WholeCells() const
    {
        int count = 0;
        ForEachShown([&](int cell, int start) {
            if (cell >= fixed && start + Size(cell) <= extent)
                ++count;
        });
        return count;
    }

    // The furthest `first` worth scrolling to: from it on, the remaining cells
    // are all shown whole, unless the last one alone is too long.
    int LastFirst() const
    {
        int room = extent + LineWidth; // the last cell needs no line after it
        for (int cell = 0; cell < fixed; ++cell)
            room -= Size(cell) + LineWidth;
        int last = Count();
        while (last > fixed && room >= Size(last - 1) + LineWidth) {
            room -= Size(last - 1) + LineWidth;
            --last;
        }
        return std::min(last, Count() - 1);
    }

    // The `first` nearest to the current one that shows `cell` whole.
    int FirstShowing(int cell) const
    {
        Axis moved = *this;
        moved.first = std::min(first, cell);
        while (moved.first < cell && !moved.ShowsWhole(cell))
            ++moved.first;
        return moved.first;
    }
};

void GridCanvas::FillRect(const QRect& rect)
{
    painter_->fillRect(rect, Brush.Color);
}

StringGridWidget::StringGridWidget(const GridShape& shape, QWidget* parent)
    : QAbstractScrollArea(parent), shape_(shape),
      cells_(static_cast<std::size_t>(shape.colCount) * static_cast<std::size_t>(shape.rowCount)),
      colWidths_(static_cast<std::size_t>(shape.colCount), shape.defaultColWidth),
      rowHeights_(static_cast<std::size_t>(shape.rowCount), shape.defaultRowHeight), col_(shape.fixedCols),
      row_(shape.fixedRows)
{
    setFocusPolicy(Qt::StrongFocus);
    // Every pixel is painted by paintEvent, so Qt need not clear the viewport first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    horizontalScrollBar()->installEventFilter(this);
    verticalScrollBar()->installEventFilter(this);
    UpdateScrollBars();
}

QString StringGridWidget::Cells(int col, int row) const
{
    return cells_[Index(col, row)];
}

void StringGridWidget::SetCells(int col, int row, const QString& text)
{
    cells_[Index(col, row)] = text;
}

int StringGridWidget::ColWidths(int col) const
{
    return colWidths_[static_cast<std::size_t>(col)];
}

void StringGridWidget::SetColWidths(int col, int width)
{
    colWidths_[static_cast<std::size_t>(col)] = width;
    UpdateScrollBars();
    viewport()->update();
}

int StringGridWidget::RowHeights(int row) const
{
    return rowHeights_[static_cast<std::size_t>(row)];
}

void StringGridWidget::Refresh()
{
    viewport()->repaint();
}

QRect StringGridWidget::CellRect(int col, int row) const
{
    const int x = ColAxis().Start(col);
    const int y = RowAxis().Start(row);
    if (x < 0 || y < 0)
        return {};
    return {x, y, ColWidths(col), RowHeights(row)};
}

StringGridWidget::Axis StringGridWidget::ColAxis() const
{
    return {colWidths_, FixedCols(), FixedCols() + horizontalScrollBar()->value(), viewport()->width()};
}

StringGridWidget::Axis StringGridWidget::RowAxis() const
{
    return {rowHeights_, FixedRows(), FixedRows() + verticalScrollBar()->value(), viewport()->height()};
}

std::size_t StringGridWidget::Index(int col, int row) const
{
    Q_ASSERT(col >= 0 && col < ColCount() && row >= 0 && row < RowCount());
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(ColCount()) + static_cast<std::size_t>(col);
}

// The scroll bars count non-fixed cells, not pixels: the grid scrolls by whole cells.
void StringGridWidget::UpdateScrollBars()
{
    const auto fit = [](QScrollBar* bar, const Axis& axis) {
        bar->setRange(0, axis.LastFirst() - axis.fixed);
        bar->setPageStep(std::max(1, axis.WholeCells()));
    };
    fit(horizontalScrollBar(), ColAxis());
    fit(verticalScrollBar(), RowAxis());
}

void StringGridWidget::MoveCurrent(int col, int row, Scrolling scrolling)
{
    viewport()->update(CellRect(col_, row_));
    col_ = std::clamp(col, FixedCols(), ColCount() - 1);
    row_ = std::clamp(row, FixedRows(), RowCount() - 1);
    if (scrolling == Scrolling::IntoView) {
        horizontalScrollBar()->setValue(ColAxis().FirstShowing(col_) - FixedCols());
        verticalScrollBar()->setValue(RowAxis().FirstShowing(row_) - FixedRows());
    }
    viewport()->update(CellRect(col_, row_));
}

bool StringGridWidget::MoveToCellAt(QPoint at, Scrolling scrolling)
{
    const int col = ColAxis().At(at.x());
    const int row = RowAxis().At(at.y());
    if (col < FixedCols() || row < FixedRows())
        return false;
    MoveCurrent(col, row, scrolling);
    return true;
}

void StringGridWidget::ReportPress(const QMouseEvent& event) const
{
    if (OnMouseDown) {
        const QPoint at = event.position().toPoint();
        OnMouseDown(event.button(), event.modifiers(), at.x(), at.y());
    }
}

void StringGridWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    const QRect dirty = event->rect();
    painter.fillRect(dirty, activeColor(*this, QPalette::Base)); // what the cells leave, beyond the last ones
    canvas_.painter_ = &painter;
    const Axis rows = RowAxis();
    ColAxis().ForEachShown([&](int col, int x) {
        rows.ForEachShown([&](int row, int y) {
            const QRect rect(x, y, ColWidths(col), RowHeights(row));
            if (rect.adjusted(0, 0, LineWidth, LineWidth).intersects(dirty))
                PaintCell(painter, col, row, rect);
        });
    });
    canvas_.painter_ = nullptr;
}

// Paints the cell, its grid lines on the right and below, the hook's drawing, and
// last the focus frame, so that the frame shows over what the hook painted.
void StringGridWidget::PaintCell(QPainter& painter, int col, int row, const QRect& rect)
{
    const bool selected = col == col_ && row == row_;
    const GridDrawState state{selected, selected && hasFocus(), col < FixedCols() || row < FixedRows()};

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

    const QString& text = cells_[Index(col, row)];
    if (!text.isEmpty()) {
        painter.setPen(activeColor(*this, foreground));
        painter.setClipRect(rect);
        painter.drawStaticText(rect.left() + TextMargin, rect.top() + TextMargin, Layout(text));
        painter.setClipping(false);
    }

    if (OnDrawCell) {
        // As on the classic grid, the hook's brush starts as the cell's background.
        canvas_.Brush.Color = activeColor(*this, background);
        OnDrawCell(col, row, rect, state);
    }

    if (state.focused)
        drawFocusFrame(painter, rect);
}

// Laying text out is most of the cost of a repaint, and the grid shows the same
// few texts over and over ("0", "1", the bytes), so their layouts are kept.
const QStaticText& StringGridWidget::Layout(const QString& text)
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

void StringGridWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        dragging_ = MoveToCellAt(event->position().toPoint(), Scrolling::IntoView);
    ReportPress(*event);
}

// Qt's default would handle the second press of a double click as a press; here
// it is reported but leaves the current cell where the first press put it, and
// starts no drag.
void StringGridWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    dragging_ = false;
    ReportPress(*event);
}

// A drag follows the pointer over the cells in view; scrolling under a pointer
// that stays put would carry the current cell away.
void StringGridWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (dragging_ && event->buttons().testFlag(Qt::LeftButton))
        MoveToCellAt(event->position().toPoint(), Scrolling::None);
}

void StringGridWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        dragging_ = false;
    QAbstractScrollArea::mouseReleaseEvent(event);
}

void StringGridWidget::keyPressEvent(QKeyEvent* event)
{
    const bool control = event->modifiers().testFlag(Qt::ControlModifier);
    const int page = std::max(1, RowAxis().WholeCells());
    switch (event->key()) {
    case Qt::Key_Left:
        MoveCurrent(col_ - 1, row_);
        break;
    case Qt::Key_Right:
        MoveCurrent(col_ + 1, row_);
        break;
    case Qt::Key_Up:
        MoveCurrent(col_, row_ - 1);
        break;
    case Qt::Key_Down:
        MoveCurrent(col_, row_ + 1);
        break;
    case Qt::Key_PageUp:
        MoveCurrent(col_, row_ - page);
        break;
    case Qt::Key_PageDown:
        MoveCurrent(col_, row_ + page);
        break;
    case Qt::Key_Home:
        MoveCurrent(FixedCols(), control ? FixedRows() : row_);
        break;
    case Qt::Key_End:
        MoveCurrent(ColCount() - 1, control ? RowCount() - 1 : row_);
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
    }
}

void StringGridWidget::wheelEvent(QWheelEvent* event)
{
    if (TakeWheel(*event)) {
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
bool StringGridWidget::eventFilter(QObject* watched, QEvent* event)
{
    const bool overBar = watched == horizontalScrollBar() || watched == verticalScrollBar();
    if (overBar && event->type() == QEvent::Wheel && !passingWheelOn_ && TakeWheel(*static_cast<QWheelEvent*>(event))) {
        event->accept();
        return true;
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

bool StringGridWidget::TakeWheel(const QWheelEvent& event)
{
    const int delta = event.angleDelta().y();
    const int steps = wheelSteps_.Add(delta);
    const auto& handler = delta < 0 ? OnMouseWheelDown : OnMouseWheelUp;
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

void StringGridWidget::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update(CellRect(col_, row_));
}

void StringGridWidget::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update(CellRect(col_, row_));
}

void StringGridWidget::resizeEvent(QResizeEvent*)
{
    UpdateScrollBars();
}

void StringGridWidget::scrollContentsBy(int, int)
{
    viewport()->update();
}
