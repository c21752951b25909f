#pragma once

#include "widgets/wheel_steps.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QHash>
#include <QPoint>
#include <QRect>
#include <QStaticText>
#include <QString>

#include <cstddef>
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
// cell over its default look.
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

    // Repaints the whole grid before returning.
    void refresh();

    // The cell's rectangle in viewport coordinates, without its grid lines;
    // empty when the cell is scrolled out of view.
    QRect cellRect(int col, int row) const;

    // Gives the text of every cell painted; without it the cells are empty.
    std::function<QString(int col, int row)> textOf;
    // Called for every cell painted, after its default look: a colour to fill
    // the cell with, or none to keep that look.
    std::function<std::optional<QColor>(int col, int row, GridDrawState state)> fillOf;
    // Called for every mouse press of any button, in viewport coordinates; a left
    // press on a non-fixed cell has already made that cell current.
    std::function<void(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)> onMouseDown;
    // Called once per wheel step; returning true keeps the step from scrolling
    // the grid or reaching the parent.
    std::function<bool()> onWheelDown; // turned toward the user
    std::function<bool()> onWheelUp;   // turned away from the user

protected:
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
    void paintCell(QPainter& painter, int col, int row, const QRect& rect);
    const QStaticText& layoutOf(const QString& text);

    GridShape shape_;
    std::vector<int> colWidths_;
    std::vector<int> rowHeights_;
    int col_;
    int row_;
    bool dragging_ = false; // the left button went down on a non-fixed cell
    WheelSteps wheelSteps_;
    bool passingWheelOn_ = false;         // the grid's own wheel event on its way to a scroll bar
    QHash<QString, QStaticText> layouts_; // by text, for painting
};
