#pragma once

#include "widgets/wheel_steps.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QHash>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QStaticText>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QPainter;

// How a cell is being drawn.
struct GridDrawState {
    bool selected = false; // the current cell
    bool focused = false;  // the current cell while the grid has the keyboard focus
    bool fixed = false;    // a cell of the fixed rows or columns
};

// What a row's cells are drawn from, as the grid's owner records it: two rows
// with equal keys show the same texts and fills.
using GridRowKey = std::array<std::uint64_t, 2>;

// The grid's shape, fixed when it is made.
struct GridShape {
    int colCount;
    int rowCount;
    int fixedCols;
    int fixedRows;
    int defaultColWidth;
    int defaultRowHeight;
};

// A grid of text cells that paints itself: fixed leading rows and columns, one
// current cell, no editing and no range selection. It keeps no texts: a hook
// gives each cell's text whenever the cell is painted, and another may fill the
// cell over its default look. With a third that keys each row's contents, a
// refresh repaints only the rows whose contents changed.
class GridWidget : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit GridWidget(const GridShape& shape, QWidget* parent = nullptr);

    int colCount() const { return shape_.colCount; }
    int rowCount() const { return shape_.rowCount; }
    int fixedCols() const { return shape_.fixedCols; }
    int fixedRows() const { return shape_.fixedRows; }

    // The text the cell shows, from textOf.
    QString cellText(int col, int row) const;

    int colWidth(int col) const;
    void setColWidth(int col, int width);
    int rowHeight(int row) const;

    // The current cell.
    int currentCol() const { return col_; }
    int currentRow() const { return row_; }

    // Brings every cell up to date with the hooks before returning, after their
    // answers changed. With rowKeyOf only the rows whose key changed since the
    // last refresh are repainted, and when the caller knows that the non-fixed
    // rows' contents moved up by `movedRows` rows (down when negative), what is
    // painted moves with them first, so that only the rows that came in are
    // painted afresh; a wrong figure costs time, never the picture. Without it
    // the whole grid is repainted.
    void refresh(int movedRows = 0);

    // The cell's rectangle in viewport coordinates, without its grid lines;
    // empty when the cell is scrolled out of view.
    QRect cellRect(int col, int row) const;

    // Gives the text of every cell painted; without it the cells are empty.
    std::function<QString(int col, int row)> textOf;
    // Called for every cell painted, after its default look: a colour to fill
    // the cell with, or none to keep that look.
    std::function<std::optional<QColor>(int col, int row, GridDrawState state)> fillOf;
    // The key of a row's contents, asked of every row shown at each refresh.
    std::function<GridRowKey(int row)> rowKeyOf;
    // Called for every mouse press of any button, in viewport coordinates; a left
    // press on a non-fixed cell has already made that cell current.
    std::function<void(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)> onMouseDown;
    // Called once per wheel step; returning true keeps the step from scrolling
    // the grid or reaching the parent.
    std::function<bool()> onWheelDown; // turned toward the user
    std::function<bool()> onWheelUp;   // turned away from the user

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
    struct Axis; // the layout along one direction, as scrolled now

    // What the hooks say of a cell: its fill and, unless the fill hides it, its text.
    struct CellLook {
        GridDrawState state;
        std::optional<QColor> fill;
        QString text;

        bool covered() const { return fill && fill->alpha() == 255; }
    };

    // One cell of a repaint.
    struct CellPaint {
        int col;
        QRect rect;
        CellLook look;
    };

    // A text laid out once for every cell that shows it.
    struct TextLayout {
        QStaticText text;
        std::optional<QRect> ink; // where its pixels may fall, from the point it is drawn at; once measured
        bool drawn;
    };

    Axis colAxis() const;
    Axis rowAxis() const;
    void updateScrollBars();
    enum class Scrolling { IntoView, None };
    // Makes the cell current, kept inside the non-fixed cells, and by default
    // scrolls it into view.
    void moveCurrent(int col, int row, Scrolling scrolling = Scrolling::IntoView);
    // Makes the non-fixed cell under the viewport point current; false when there is none.
    bool moveToCellAt(QPoint at, Scrolling scrolling);
    void reportPress(const QMouseEvent& event) const;
    // Hands the wheel's whole steps to the hooks; true when they took the event.
    bool takeWheel(const QWheelEvent& event);
    // What the hooks say of the cell now; `focus` is whether the grid has the keyboard focus.
    CellLook lookOf(int col, int row, bool focus) const;
    // Moves the painted non-fixed rows, and their keys, with their contents,
    // where all of them have one height and some stay in view; gives what is
    // left stale beside the rows that came in.
    QRegion movePaintedRows(int movedRows);
    // After a change of what is in view: every row is stale until it is refreshed.
    void forgetRefreshed();
    std::vector<CellPaint> cellsToPaint(const QRect& area) const;
    void paintCells(QPainter& painter, const std::vector<CellPaint>& cells);
    void paintLines(QPainter& painter, const std::vector<CellPaint>& cells);
    void paintTexts(QPainter& painter, const std::vector<CellPaint>& cells, const QRect& area);
    TextLayout& layoutOf(const QString& text);
    const QRect& inkOf(TextLayout& layout) const;

    GridShape shape_;
    std::vector<int> colWidths_;
    std::vector<int> rowHeights_;
    int col_;
    int row_;
    bool dragging_ = false; // the left button went down on a non-fixed cell
    WheelSteps wheelSteps_;
    bool passingWheelOn_ = false;        // the grid's own wheel event on its way to a scroll bar
    QHash<QString, TextLayout> layouts_; // by text, for painting
    // Each row's key at the last refresh; none where what the grid shows of it
    // is not known.
    std::vector<std::optional<GridRowKey>> refreshedRows_;
};
