#include "widgets/grid_widget.h"

#include "widgets/run_fill.h"

#include <QFocusEvent>
#include <QFontMetrics>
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
// disabled grid and must not have it greyed out. The painting asks the widget
// for its palette once a layer, since asking is not free.
const QColor& activeColor(const QPalette& palette, QPalette::ColorRole role)
{
    return palette.color(QPalette::Active, role);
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

QPalette::ColorRole backgroundOf(GridDrawState state)
{
    if (state.fixed)
        return QPalette::Button;
    return state.selected && !state.focused ? QPalette::Highlight : QPalette::Base;
}

QPalette::ColorRole foregroundOf(GridDrawState state)
{
    if (state.fixed)
        return QPalette::ButtonText;
    return state.selected && !state.focused ? QPalette::HighlightedText : QPalette::Text;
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
      row_(shape.fixedRows), refreshedRows_(static_cast<std::size_t>(shape.rowCount))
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
    forgetRefreshed(); // other cells may be shown
    updateScrollBars();
    viewport()->update();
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

void GridWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        layouts_.clear(); // their ink was measured in the old face
    QAbstractScrollArea::changeEvent(event);
}

GridWidget::CellLook GridWidget::lookOf(int col, int row, bool focus) const
{
    const bool selected = col == col_ && row == row_;
    CellLook look{{selected, selected && focus, col < fixedCols() || row < fixedRows()}, std::nullopt, {}};
    if (fillOf)
        look.fill = fillOf(col, row, look.state);
    if (!look.covered())
        look.text = cellText(col, row);
    return look;
}

void GridWidget::refresh(int movedRows)
{
    if (!rowKeyOf) {
        viewport()->repaint();
        return;
    }
    QRegion stale = movedRows != 0 ? movePaintedRows(movedRows) : QRegion();
    const int width = viewport()->width();
    rowAxis().forEachShown([&](int row, int y) {
        auto& known = refreshedRows_[static_cast<std::size_t>(row)];
        const GridRowKey key = rowKeyOf(row);
        if (known != key) {
            known = key;
            stale += QRect(0, y, width, rowHeight(row) + LineWidth);
        }
    });
    viewport()->repaint(stale);
}

// The window's backing store moves the pixels; the rows that come in, and
// anything Qt could not move, are left for the repaint that follows. The current
// cell's look went with its row, so it and the cell now under it are stale.
QRegion GridWidget::movePaintedRows(int movedRows)
{
    const auto first = rowHeights_.begin() + fixedRows();
    if (first == rowHeights_.end() || !std::all_of(first, rowHeights_.end(), [&](int h) { return h == *first; }))
        return {};
    const int pitch = *first + LineWidth;
    int top = 0;
    for (int row = 0; row < fixedRows(); ++row)
        top += rowHeight(row) + LineWidth;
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

// The cells that are or have lines in `area`, row by row.
std::vector<GridWidget::CellPaint> GridWidget::cellsToPaint(const QRect& area) const
{
    struct Span {
        int cell, start, size;
        bool meets(int from, int to) const { return start <= to && start + size + LineWidth > from; }
    };
    std::vector<Span> cols;
    colAxis().forEachShown([&](int col, int x) {
        if (const Span span{col, x, colWidth(col)}; span.meets(area.left(), area.right()))
            cols.push_back(span);
    });
    std::vector<CellPaint> cells;
    const bool focus = hasFocus();
    rowAxis().forEachShown([&](int row, int y) {
        if (!Span{row, y, rowHeight(row)}.meets(area.top(), area.bottom()))
            return;
        for (const Span& col : cols)
            cells.push_back({col.cell, QRect(col.start, y, col.size, rowHeight(row)), lookOf(col.cell, row, focus)});
    });
    return cells;
}

// The grid, painted in layers rather than cell by cell, so that neighbouring
// cells share their fills: the background, each cell's own fill, the lines,
// the texts, then what goes over them. No layer reaches into another's pixels
// but the lines, which the fills may run across and which are painted after them.
// Each rectangle of the region is painted on its own, clipped to it: the
// painter is far quicker within one rectangle than within a region of several.
void GridWidget::paintEvent(QPaintEvent* event)
{
    const QPalette& colours = palette();
    QPainter painter(viewport());
    const QColor& base = activeColor(colours, QPalette::Base);
    for (const QRect& area : event->region()) {
        painter.setClipRect(area);
        painter.fillRect(area, base); // what the cells leave, beyond the last ones
        const std::vector<CellPaint> cells = cellsToPaint(area);
        paintCells(painter, cells);
        paintLines(painter, cells);
        paintTexts(painter, cells, area);
        for (const CellPaint& cell : cells) {
            if (cell.look.fill && !cell.look.covered())
                painter.fillRect(cell.rect, *cell.look.fill);
            if (cell.look.state.focused) // last, so that the frame shows over the fill
                drawFocusFrame(painter, cell.rect);
        }
    }
}

void GridWidget::paintCells(QPainter& painter, const std::vector<CellPaint>& cells)
{
    const QPalette& colours = palette();
    const QColor& base = activeColor(colours, QPalette::Base);
    RunFill backgrounds(painter, RunFill::Across, LineWidth);
    for (const CellPaint& cell : cells) {
        const QColor& colour =
            cell.look.covered() ? *cell.look.fill : activeColor(colours, backgroundOf(cell.look.state));
        if (colour != base)
            backgrounds.add(0, cell.rect, colour);
    }
    backgrounds.flush();

    // The raised look of the fixed cells: a light edge at the top and on the left.
    const QColor& light = activeColor(colours, QPalette::Light);
    RunFill topEdges(painter, RunFill::Across, LineWidth);
    for (const CellPaint& cell : cells) {
        if (!cell.look.state.fixed || cell.look.covered())
            continue;
        const QRect& rect = cell.rect;
        topEdges.add(0, QRect(rect.left(), rect.top(), rect.width(), 1), light);
        painter.fillRect(rect.left(), rect.top() + 1, 1, rect.height() - 1, light);
    }
}

// Each cell's lines are on its right and below it; where they cross, the line
// below wins.
void GridWidget::paintLines(QPainter& painter, const std::vector<CellPaint>& cells)
{
    const QPalette& colours = palette();
    const auto lineOf = [&colours](const CellPaint& cell) -> const QColor& {
        return activeColor(colours, cell.look.state.fixed ? QPalette::Dark : QPalette::Midlight);
    };
    {
        RunFill right(painter, RunFill::Down, LineWidth, static_cast<std::size_t>(colCount()));
        for (const CellPaint& cell : cells)
            right.add(static_cast<std::size_t>(cell.col),
                      QRect(cell.rect.right() + 1, cell.rect.top(), LineWidth, cell.rect.height()), lineOf(cell));
    }
    RunFill below(painter, RunFill::Across, LineWidth);
    for (const CellPaint& cell : cells)
        below.add(0, QRect(cell.rect.left(), cell.rect.bottom() + 1, cell.rect.width() + LineWidth, LineWidth),
                  lineOf(cell));
}

// A text that does not fit its cell is clipped to it; the others need no clip.
// A text drawn for the first time is clipped rather than measured: most
// addresses are drawn once, as they come in at the view's edge.
void GridWidget::paintTexts(QPainter& painter, const std::vector<CellPaint>& cells, const QRect& area)
{
    const QPalette& colours = palette();
    const QColor* pen = nullptr;
    for (const CellPaint& cell : cells) {
        if (cell.look.covered() || cell.look.text.isEmpty())
            continue;
        const QColor& colour = activeColor(colours, foregroundOf(cell.look.state));
        if (pen == nullptr || *pen != colour) {
            painter.setPen(colour);
            pen = &colour;
        }
        TextLayout& layout = layoutOf(cell.look.text);
        const QPoint at = cell.rect.topLeft() + QPoint(TextMargin, TextMargin);
        const bool fits = layout.drawn && cell.rect.contains(inkOf(layout).translated(at));
        layout.drawn = true;
        if (!fits)
            painter.setClipRect(cell.rect & area);
        painter.drawStaticText(at, layout.text);
        if (!fits)
            painter.setClipRect(area);
    }
}

// Laying text out is most of the cost of painting it, and the grid shows the
// same few texts over and over ("0", "1", the bytes), so their layouts are kept.
GridWidget::TextLayout& GridWidget::layoutOf(const QString& text)
{
    auto found = layouts_.find(text);
    if (found == layouts_.end()) {
        if (layouts_.size() >= MaxLayouts) // the addresses keep changing
            layouts_.clear();
        QStaticText layout(text);
        layout.setTextFormat(Qt::PlainText);
        found = layouts_.insert(text, {layout, std::nullopt, false});
    }
    return *found;
}

// Where the text's pixels may fall: a pixel wider all round than the glyphs'
// outlines, for the smoothing at their edges.
const QRect& GridWidget::inkOf(TextLayout& layout) const
{
    if (!layout.ink) {
        const QFontMetrics metrics(viewport()->font());
        layout.ink =
            metrics.tightBoundingRect(layout.text.text()).translated(0, metrics.ascent()).adjusted(-1, -1, 1, 1);
    }
    return *layout.ink;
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
    forgetRefreshed(); // other cells may be shown
    updateScrollBars();
}

void GridWidget::scrollContentsBy(int, int)
{
    forgetRefreshed(); // other cells are shown
    viewport()->update();
}
