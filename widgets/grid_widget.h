#pragma once

#include "view/grid_source.h"
#include "widgets/grid_axis.h"
#include "widgets/grid_painter.h"
#include "widgets/wheel_steps.h"

#include <QAbstractScrollArea>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QString>

#include <optional>
#include <vector>

// A cell of a grid by its column and row.
struct GridCell {
    int col;
    int row;
};

// A grid of text cells that paints itself: fixed leading rows and columns, one
// current cell, no editing and no range selection. It keeps no texts: it asks
// its source for each cell's text and fill whenever it paints the cell, and
// keeps only each row's key, so that a refresh repaints the rows whose key
// changed. Presses and the wheel's notches are reported; the keys move the
// current cell. Assistive technology reads it as a table (GridAccessible).
class GridWidget : public QAbstractScrollArea {
    Q_OBJECT

public:
    // The source, which gives the grid its shape, must outlive the grid.
    explicit GridWidget(const GridSource& source, QWidget* parent = nullptr);

    const GridSource& source() const { return source_; }
    int colCount() const { return shape_.colCount; }
    int rowCount() const { return shape_.rowCount; }
    int fixedCols() const { return shape_.fixedCols; }
    int fixedRows() const { return shape_.fixedRows; }

    // The text the cell shows, from the source.
    QString cellText(int col, int row) const;

    int colWidth(int col) const;
    int rowHeight(int row) const;

    // The current cell.
    int currentCol() const { return col_; }
    int currentRow() const { return row_; }

    // Brings every cell up to date with the source before returning, after
    // its answers changed: only the rows whose key changed since the last
    // refresh are repainted, and when the caller knows that the non-fixed rows'
    // contents moved up by `movedRows` rows (down when negative), what is
    // painted moves with them first, so that only the rows that came in are
    // painted afresh; a wrong figure costs time, never the picture.
    void refresh(int movedRows = 0);
    // Brings every cell up to date after the source came to show something
    // else altogether, such as another image: every row is painted afresh.
    void showAnew();

    // The cell's rectangle in viewport coordinates, without its grid lines;
    // empty when the cell is scrolled out of view.
    QRect cellRect(int col, int row) const;
    // The cell under the viewport point, if any.
    std::optional<GridCell> cellAt(QPoint at) const;

signals:
    // A mouse press of any button, in viewport coordinates; a left press on a
    // non-fixed cell has already made that cell current.
    void pressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint at);
    // Whole notches of the wheel over the grid or its scroll bars: positive
    // away from the user. The wheel never scrolls the grid itself.
    void wheelTurned(int notches);

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    GridAxis colAxis() const;
    GridAxis rowAxis() const;
    void updateScrollBars();
    enum class Scrolling { IntoView, None };
    // Makes the cell current, kept inside the non-fixed cells, and by default
    // scrolls it into view.
    void moveCurrent(int col, int row, Scrolling scrolling = Scrolling::IntoView);
    // Makes the non-fixed cell under the viewport point current; false when there is none.
    bool moveToCellAt(QPoint at, Scrolling scrolling);
    // Reports the wheel's whole notches.
    void takeWheel(const QWheelEvent& event);
    // Moves the painted non-fixed rows, and their keys, with their contents,
    // where all of them have one height and some stay in view; gives what is
    // left stale beside the rows that came in.
    QRegion movePaintedRows(int movedRows);
    // Rows from `first` to `last`.
    struct RowSpan {
        int first;
        int last;
    };
    // Repaints the rows whose key changed, after moving the painted ones by
    // `movedRows`; the rows that show other cells than before, if any.
    std::optional<RowSpan> refreshRows(int movedRows);
    // After a change of what is in view: every row is stale until it is refreshed.
    void forgetRefreshed();
    // The cells that are or have lines in `area`, row by row, as the source
    // and the current cell say now.
    std::vector<GridCellPaint> cellsToPaint(const QRect& area) const;

    GridShape shape_;
    const GridSource& source_;
    std::vector<int> rowHeights_;
    int col_;
    int row_;
    bool dragging_ = false; // the left button went down on a non-fixed cell
    WheelSteps wheelSteps_;
    GridPainter painter_;
    // Each row's key at the last refresh; none where what the grid shows of it
    // is not known.
    std::vector<std::optional<GridRowKey>> refreshedRows_;
};
