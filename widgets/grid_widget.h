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
#include <vector>

class QPainter;

// What the owner-draw hook paints with. Valid only while the hook runs.
class GridCanvas {
public:
    struct {
        QColor Color;
    } Brush;

    // Fills `rect` with the brush colour.
    void FillRect(const QRect& rect);

private:
    friend class StringGridWidget;
    QPainter* painter_ = nullptr;
};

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
// current cell, no editing and no range selection. An owner-draw hook may paint
// over each cell after its default look.
class StringGridWidget : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit StringGridWidget(const GridShape& shape, QWidget* parent = nullptr);

    int ColCount() const { return shape_.colCount; }
    int RowCount() const { return shape_.rowCount; }
    int FixedCols() const { return shape_.fixedCols; }
    int FixedRows() const { return shape_.fixedRows; }

    QString Cells(int col, int row) const;
    // Stores the text; the cell shows it at the next repaint.
    void SetCells(int col, int row, const QString& text);

    int ColWidths(int col) const;
    void SetColWidths(int col, int width);
    int RowHeights(int row) const;

    // The current cell.
    int Col() const { return col_; }
    int Row() const { return row_; }

    // Repaints the whole grid before returning.
    void Refresh();

    // The cell's rectangle in viewport coordinates, without its grid lines;
    // empty when the cell is scrolled out of view.
    QRect CellRect(int col, int row) const;

    GridCanvas& Canvas() { return canvas_; }

    // Called for every cell painted, after its default look.
    std::function<void(int col, int row, const QRect& rect, GridDrawState state)> OnDrawCell;
    // Called for every mouse press of any button, in viewport coordinates; a left
    // press on a non-fixed cell has already made that cell current.
    std::function<void(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)> OnMouseDown;
    // Called once per wheel step; returning true keeps the step from scrolling
    // the grid or reaching the parent.
    std::function<bool()> OnMouseWheelDown; // turned toward the user
    std::function<bool()> OnMouseWheelUp;   // turned away from the user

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

    Axis ColAxis() const;
    Axis RowAxis() const;
    std::size_t Index(int col, int row) const;
    void UpdateScrollBars();
    enum class Scrolling { IntoView, None };
    // Makes the cell current, kept inside the non-fixed cells, and by default
    // scrolls it into view.
    void MoveCurrent(int col, int row, Scrolling scrolling = Scrolling::IntoView);
    // Makes the non-fixed cell under the viewport point current; false when there is none.
    bool MoveToCellAt(QPoint at, Scrolling scrolling);
    void ReportPress(const QMouseEvent& event) const;
    // Hands the wheel's whole steps to the hooks; true when they took the event.
    bool TakeWheel(const QWheelEvent& event);
    void PaintCell(QPainter& painter, int col, int row, const QRect& rect);
    const QStaticText& Layout(const QString& text);

    GridShape shape_;
    std::vector<QString> cells_;
    std::vector<int> colWidths_;
    std::vector<int> rowHeights_;
    int col_;
    int row_;
    bool dragging_ = false; // the left button went down on a non-fixed cell
    WheelSteps wheelSteps_;
    bool passingWheelOn_ = false; // the grid's own wheel event on its way to a scroll bar
    GridCanvas canvas_;
    QHash<QString, QStaticText> layouts_; // by text, for painting
};
