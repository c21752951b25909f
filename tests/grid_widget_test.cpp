/*
 * Tests a grid widget and its wheel-step counter in a real Qt window, comparing cell rectangles,
 * pixels, reported presses and the current cell with expected values. A source object held by the
 * fixture supplies texts, fills and row keys, and counts how often the grid asks for a fill, which
 * shows the rows a refresh painted. Changing the source paints nothing by itself: a test then
 * either renders the viewport anew or refreshes the grid and reads what the window holds. Fixture
 * setup must finish first, because it fixes the palette, font and size, waits for an active window
 * and moves the focus off the grid. Input goes to the viewport as synthetic mouse, key and wheel
 * events, and most expected positions follow from the one column layout defined at the top.
 */
#include "app/window_layout.h"
#include "tests/support/qt_printers.h"
#include "tests/support/wheel_turn.h"
#include "view/grid_source.h"
#include "widgets/grid_widget.h"
#include "widgets/wheel_steps.h"

#include <QApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// The word grid's shape and column widths.
const std::pair<int, int> NarrowCols[] = {{0, 55}, {5, 15}, {14, 5}, {23, 5}, {32, 5}};
// Columns times rows of wordShape(), 1271 cells. It must follow any change to the shape there,
// since the repaint counts are compared with it.
constexpr int CellCount = 41 * 31;

// Builds the shape once and hands out a reference to it. TestSource::shape() passes that reference
// on, so the object has to outlive every source, which the static storage provides.
const GridShape& wordShape()
{
    static const GridShape shape = [] {
        // 41 columns by 31 rows, one fixed column and one fixed row, every column 17 wide until
        // the loop below narrows or widens some, and rows 14 high.
        GridShape made{41, 31, 1, 1, std::vector<int>(41, 17), 14};
        for (const auto& [col, width] : NarrowCols)
            made.colWidths[static_cast<std::size_t>(col)] = width;
        return made;
    }();
    return shape;
}

// Colours distinct from each other, so a pixel tells which role painted it; the
// other colour groups are all magenta, so using them shows.
const std::pair<QPalette::ColorRole, QColor> Colours[] = {
    {QPalette::Base, QColor(0xFFFFFF)},      {QPalette::Text, QColor(0x101010)},
    {QPalette::Button, QColor(0xC0C0C0)},    {QPalette::ButtonText, QColor(0x202020)},
    {QPalette::Highlight, QColor(0x000080)}, {QPalette::HighlightedText, QColor(0xF0F0F0)},
    {QPalette::Light, QColor(0xF8F8F8)},     {QPalette::Midlight, QColor(0xD8D8D8)},
    {QPalette::Dark, QColor(0x808080)},
};

// Looks the role up in Colours. A role that is not listed gives 0, which is fully transparent and
// so equals none of the opaque colours in the table.
QRgb rgb(QPalette::ColorRole role)
{
    for (const auto& [known, colour] : Colours)
        if (known == role)
            return colour.rgb();
    return 0;
}

// Gives the listed roles their own colour in the active group alone. Tests that compare pixels
// therefore need the window to be active, which SetUp waits for.
QPalette gridPalette()
{
    QPalette palette;
    for (const auto& [role, colour] : Colours) {
        palette.setColor(QPalette::Active, role, colour);
        palette.setColor(QPalette::Inactive, role, Qt::magenta);
        palette.setColor(QPalette::Disabled, role, Qt::magenta);
    }
    return palette;
}

// How many pixels of `image` inside `rect` differ from `colour`, on the rectangle's
// edge and inside it.
struct Differing {
    int edge = 0;
    int inside = 0;
};

// Walks the rectangle with both borders included, as QRect's right() and bottom() are the last
// pixels inside it. Keeping the edge apart lets a test tell a focus frame from a changed
// background.
Differing differing(const QImage& image, const QRect& rect, QRgb colour)
{
    Differing result;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (image.pixel(x, y) == colour)
                continue;
            // A pixel in a corner meets two of these conditions but is still counted once, which
            // is what edgeLength() assumes.
            const bool edge = x == rect.left() || x == rect.right() || y == rect.top() || y == rect.bottom();
            ++(edge ? result.edge : result.inside);
        }
    }
    return result;
}

// The number of pixels on the rectangle's border. The four corners belong to two sides each, so
// they are taken off once: a 17 by 14 cell has 2 * 31 - 4 = 58.
int edgeLength(const QRect& rect)
{
    return 2 * (rect.width() + rect.height()) - 4;
}

// What the grid shows in these tests: the texts and fills the test sets, each
// row keyed by how often the test changed what the grid shows, unless the
// test keys the rows itself. It counts the fills the grid asks for, by row.
class TestSource final : public GridSource {
public:
    const GridShape& shape() const override { return wordShape(); }

    CellText cellText(int col, int row) const override
    {
        // Looks up without inserting, so a cell that no test set stays absent and reads as an
        // empty text.
        const auto found = texts.find({col, row});
        return found == texts.end() ? CellText() : CellText(found->second.toStdString());
    }

    std::optional<CellFill> cellFill(int col, int row) const override
    {
        // Counted before the fill is worked out, so a cell without a fill counts too. One painted
        // row adds one for each of its columns, 41 in all.
        ++fillsAsked[row];
        return fill ? fill(col, row) : std::nullopt;
    }

    CellFrames cellFrames(int, int) const override { return {}; }

    // Without keyOf every row carries the same change counter, so a single change() makes all rows
    // differ from their last key. With keyOf the counter has no influence.
    GridRowKey rowKey(int row) const override { return keyOf ? keyOf(row) : GridRowKey{changes, 0}; }

    CellSpeech cellSpeech(int col, int row) const override
    {
        return {CellSpeech::Kind::Text, std::string(cellText(col, row).view()), std::nullopt};
    }

    // What the grid shows changed: every row's key with it.
    void change() { ++changes; }
    int fillsAskedInAll() const
    {
        int all = 0;
        for (const auto& [row, count] : fillsAsked)
            all += count;
        return all;
    }

    // Keyed by column first, then row, like the arguments of cellText().
    std::map<std::pair<int, int>, QString> texts;
    // May be left empty, in which case no cell is filled.
    std::function<std::optional<CellFill>(int col, int row)> fill;
    std::function<GridRowKey(int row)> keyOf;
    // Mutable because cellFill() is const, yet has to record that it was asked. Tests clear it
    // first to drop the counts from earlier painting.
    mutable std::map<int, int> fillsAsked;

private:
    std::uint64_t changes = 0;
};

struct Press {
    Qt::MouseButton button;
    Qt::KeyboardModifiers modifiers;
    QPoint at;
    int col; // the current cell while the press was being reported
    int row;
};

// The grid as the program makes it, in a window with one more control to take
// the focus, and with every press recorded.
class GridWidgetTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Palette, font and size are set before the window shows, so that its first painting
        // already uses them.
        grid.setPalette(gridPalette());
        QFont font = grid.font();
        // A size in pixels does not depend on the screen's resolution, which keeps the text within
        // the 14 pixel rows the ink tests measure.
        font.setPixelSize(11);
        grid.setFont(font);
        // Takes the size from the program's own layout table but places the grid at the window's
        // origin. The tests without shrink() rely on all cells fitting into this size.
        grid.setGeometry(QRect(QPoint(0, 0), controlPlace(MainWindowLayout::Controls, "grid").place.size()));
        next.setGeometry(0, 490, 100, 20);
        window.resize(760, 520);
        QObject::connect(&grid, &GridWidget::pressed,
                         [this](Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint at) {
                             // Reads the current cell inside the handler, so each record shows
                             // whether the grid moved before or after it reported the press.
                             presses.push_back({button, modifiers, at, grid.currentCol(), grid.currentRow()});
                         });
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // The focus calls below and in the tests only take effect in an active window, and only
        // there does the grid paint with the active colours.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // The program starts with the grid unfocused.
        next.setFocus();
        ASSERT_FALSE(grid.hasFocus());
    }

    // What the source gives: the grid shows it at its next repaint.
    void setText(int col, int row, const QString& text)
    {
        source.texts[{col, row}] = text;
        // Gives every row a new key even though one cell changed, unless the test supplies keyOf
        // and changes the key itself.
        source.change();
    }

    // The grid paints its cells on the viewport and takes the mouse there, so points and
    // rectangles are in the viewport's coordinates rather than the window's.
    QWidget* view() { return grid.viewport(); }
    // Follows the present scroll position, because cellRect() does. For a cell scrolled out of
    // view the rectangle is empty and its centre is no usable point.
    QPoint at(int col, int row) const { return grid.cellRect(col, row).center(); }
    QPoint current() const { return {grid.currentCol(), grid.currentRow()}; }

    // Makes the grid smaller than its cells. Qt shows the scroll bars from the event loop.
    void shrink()
    {
        // Far less than the 738 by 465 pixels that the cells and their lines take, so both
        // directions need a scroll bar.
        grid.resize(300, 150);
        ASSERT_TRUE(QTest::qWaitFor(
            [this] { return grid.horizontalScrollBar()->isVisible() && grid.verticalScrollBar()->isVisible(); }));
    }

    void focusGrid(bool focused)
    {
        if (focused)
            grid.setFocus();
        else
            next.setFocus();
    }

    void click(QPoint point, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(view(), button, modifiers, point);
    }

    // Makes (col, row) current and forgets the press that did it.
    void startAt(int col, int row)
    {
        // A real click, so it also gives the grid the focus. Tests that want the unfocused look
        // move the focus away again afterwards.
        click(at(col, row));
        presses.clear();
    }

    // A fresh rendering of the viewport.
    QImage painted() { return view()->grab().toImage(); }

    // What the window holds now: its backing store, as last painted.
    QImage shown()
    {
        // The grab below counts from the window's corner, so the viewport's own origin has to be
        // translated first.
        const QPoint origin = view()->mapTo(&window, QPoint(0, 0));
        return window.screen()
            ->grabWindow(window.winId(), origin.x(), origin.y(), view()->width(), view()->height())
            .toImage();
    }

    // Declared before the grid, which is constructed with it, so that it is destroyed after the
    // grid. The window likewise precedes its two child widgets, which leave it in their
    // destructors before it goes and are therefore not deleted a second time.
    TestSource source;
    QWidget window;
    GridWidget grid{source, &window};
    QLineEdit next{&window};
    std::vector<Press> presses;
};

// Layout

TEST_F(GridWidgetTest, CellsTakeTheirWidthsThenAOnePixelLine)
{
    // With nothing scrolled, the rectangles below count straight from the first column and row.
    EXPECT_FALSE(grid.horizontalScrollBar()->isVisible());
    EXPECT_FALSE(grid.verticalScrollBar()->isVisible());
    EXPECT_EQ(grid.colWidth(0), 55);
    EXPECT_EQ(grid.colWidth(1), 17);
    EXPECT_EQ(grid.rowHeight(30), 14);

    struct Case {
        int col, row;
        QRect rect;
    };
    // Each left edge is the sum of the widths before it plus one line pixel per column. Column 1
    // starts at 55 + 1 = 56 and column 5 at 56 + 4 * 18 = 128; being 15 wide, it puts column 6 at
    // 144. Rows repeat every 15 pixels, so row 30 starts at 450. Indexes past the last column or
    // row give an empty rectangle.
    const Case cases[] = {
        {0, 0, {0, 0, 55, 14}},
        {1, 0, {56, 0, 17, 14}},
        {4, 1, {110, 15, 17, 14}},
        {5, 1, {128, 15, 15, 14}},
        {6, 2, {144, 30, 17, 14}},
        {14, 3, {288, 45, 5, 14}},
        {15, 3, {294, 45, 17, 14}},
        {40, 30, {720, 450, 17, 14}},
        {41, 1, {}},
        {1, 31, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(grid.cellRect(c.col, c.row), c.rect) << c.col << "," << c.row;
}

TEST_F(GridWidgetTest, PaintsLinesCellsAndTheAreaBeyondInTheirColours)
{
    const QImage image = painted();
    struct Case {
        const char* what;
        QPoint point;
        QPalette::ColorRole role;
    };
    // The points follow from the layout: column 0 covers x 0 to 54 with its line at 55, column 1
    // covers 56 to 72 with its line at 73, and the rows have lines at y 14 and 29. A line is dark
    // where it borders a fixed cell and lighter between data cells. The highlighted point lies in
    // (1,1), the current cell at the start.
    const Case cases[] = {
        {"line right of the corner", {55, 5}, QPalette::Dark},
        {"line right of the fixed column", {55, 20}, QPalette::Dark},
        {"line between fixed row cells", {73, 5}, QPalette::Dark},
        {"line below the fixed row", {60, 14}, QPalette::Dark},
        {"line between fixed column cells", {20, 29}, QPalette::Dark},
        {"line between data columns", {73, 20}, QPalette::Midlight},
        {"line between data rows", {80, 29}, QPalette::Midlight},
        {"line after the last column", {737, 100}, QPalette::Midlight},
        {"fixed cell, top edge", {30, 0}, QPalette::Light},
        {"fixed cell, left edge", {0, 7}, QPalette::Light},
        {"fixed cell", {30, 7}, QPalette::Button},
        {"data cell", {80, 22}, QPalette::Base},
        {"current cell", {64, 22}, QPalette::Highlight},
        {"beyond the last column", {view()->width() - 2, 100}, QPalette::Base},
        {"beyond the last row", {100, view()->height() - 2}, QPalette::Base},
    };
    for (const auto& c : cases)
        EXPECT_EQ(image.pixel(c.point), rgb(c.role)) << c.what;
}

TEST_F(GridWidgetTest, TheFixedCellsStayWhileTheOthersScrollByWholeCells)
{
    setText(0, 0, "Offset");
    const QRect corner = grid.cellRect(0, 0);
    // Taken before shrinking and scrolling, so the comparison further down shows that neither
    // alters the corner's pixels.
    const QImage before = painted().copy(corner);
    shrink();
    QScrollBar* across = grid.horizontalScrollBar();
    QScrollBar* down = grid.verticalScrollBar();

    // The bars count cells, not pixels. At 3 the columns 1 to 3 are gone and column 4 sits right
    // after the fixed column at x 56; at 2 the rows 1 and 2 are gone and row 3 starts at y 15.
    across->setValue(3);
    down->setValue(2);
    EXPECT_EQ(grid.cellRect(0, 0), corner);
    EXPECT_EQ(grid.cellRect(0, 3), QRect(0, 15, 55, 14));
    EXPECT_EQ(grid.cellRect(4, 0), QRect(56, 0, 17, 14));
    EXPECT_EQ(grid.cellRect(4, 3), QRect(56, 15, 17, 14));
    EXPECT_EQ(grid.cellRect(5, 4), QRect(74, 30, 15, 14));
    // A scrolled-out cell has an empty rectangle instead of one lying under the fixed cells.
    for (int hidden = 1; hidden <= 3; ++hidden)
        EXPECT_TRUE(grid.cellRect(hidden, 3).isEmpty()) << hidden;
    for (int hidden = 1; hidden <= 2; ++hidden)
        EXPECT_TRUE(grid.cellRect(4, hidden).isEmpty()) << hidden;
    EXPECT_EQ(painted().copy(corner), before);

    // Scrolled to the end, the last column or row shows whole; one cell less would not show it whole.
    struct Last {
        QScrollBar* bar;
        QPoint cell; // in the fixed row or column, which always shows
    };
    for (const Last& last : {Last{across, {40, 0}}, Last{down, {0, 30}}}) {
        SCOPED_TRACE(last.bar == across ? "across" : "down");
        const auto showsWhole = [&] { return view()->rect().contains(grid.cellRect(last.cell.x(), last.cell.y())); };
        // One step short of the end must still cut the cell off. That pins the maximum to the
        // smallest value that shows the last cell whole, with no needless blank space behind it.
        last.bar->setValue(last.bar->maximum() - 1);
        EXPECT_FALSE(showsWhole());
        last.bar->setValue(last.bar->maximum());
        EXPECT_TRUE(showsWhole());
    }
}

// Mouse

TEST_F(GridWidgetTest, PressesReportAndOnlyLeftPressesOnDataCellsMoveTheCurrentCell)
{
    // Two pixels inside the viewport's border, past the last cell, where no cell is hit.
    const int belowLastRow = view()->height() - 2;
    const int beyondLastCol = view()->width() - 2;
    struct Case {
        const char* what;
        QPoint point;
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        QPoint expected; // the current cell afterwards; it starts at (2,2)
    };
    // The line after a cell counts as part of it: column 2 covers x 74 to 90 and row 4 covers y 60
    // to 73, so the point (91,67) on the line selects (2,4).
    const Case cases[] = {
        {"left on a data cell", at(3, 4), Qt::LeftButton, {}, {3, 4}},
        {"left with shift", at(5, 6), Qt::LeftButton, Qt::ShiftModifier, {5, 6}},
        {"left on the line after a cell", {91, 67}, Qt::LeftButton, {}, {2, 4}},
        {"left on the last cell", at(40, 30), Qt::LeftButton, {}, {40, 30}},
        {"left on the fixed column", at(0, 4), Qt::LeftButton, {}, {2, 2}},
        {"left on the fixed row", at(3, 0), Qt::LeftButton, {}, {2, 2}},
        {"left on the corner", at(0, 0), Qt::LeftButton, {}, {2, 2}},
        {"left beyond the last column", {beyondLastCol, 67}, Qt::LeftButton, {}, {2, 2}},
        {"left below the last row", {100, belowLastRow}, Qt::LeftButton, {}, {2, 2}},
        {"right on a data cell", at(3, 4), Qt::RightButton, {}, {2, 2}},
        {"middle on a data cell", at(3, 4), Qt::MiddleButton, Qt::ControlModifier, {2, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        startAt(2, 2);
        // startAt() left the focus on the grid. Moving it away makes the check below prove that
        // this very press brings it back, whichever button or place it has.
        next.setFocus();
        click(c.point, c.button, c.modifiers);
        EXPECT_EQ(current(), c.expected);
        EXPECT_TRUE(grid.hasFocus());
        ASSERT_EQ(presses.size(), 1u);
        EXPECT_EQ(presses[0].button, c.button);
        EXPECT_EQ(presses[0].modifiers, c.modifiers);
        EXPECT_EQ(presses[0].at, c.point);
        // The pressed cell is already current while the press is reported.
        EXPECT_EQ(QPoint(presses[0].col, presses[0].row), c.expected);
    }
}

TEST_F(GridWidgetTest, TheSecondPressOfADoubleClickIsReportedButMovesNothing)
{
    struct Case {
        Qt::MouseButton button;
        QPoint expected; // it starts at (2,2)
    };
    // The first press decides the result: with the left button it moves to (3,4), with the right
    // one the cell stays at (2,2). In neither case does (6,7) become current.
    const Case cases[] = {{Qt::LeftButton, {3, 4}}, {Qt::RightButton, {2, 2}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        startAt(2, 2);
        QTest::mousePress(view(), c.button, {}, at(3, 4));
        QTest::mouseRelease(view(), c.button, {}, at(3, 4));
        // Qt sends the second press of a double click as a double-click event of its own.
        QTest::mouseDClick(view(), c.button, {}, at(6, 7));
        QTest::mouseRelease(view(), c.button, {}, at(6, 7));
        EXPECT_EQ(current(), c.expected);
        // One entry for the press and one for the double click, so a listener sees both.
        ASSERT_EQ(presses.size(), 2u);
        EXPECT_EQ(presses[1].button, c.button);
        EXPECT_EQ(presses[1].at, at(6, 7));
    }
}

TEST_F(GridWidgetTest, DraggingWithTheLeftButtonFromADataCellCarriesTheCurrentCell)
{
    const QPoint belowLastRow(100, view()->height() - 2);
    struct Case {
        const char* what;
        Qt::MouseButton button;
        QPoint from, to;
        QPoint expected; // it starts at (2,2)
    };
    // A target outside the data cells leaves the last data cell current, here the one pressed. A
    // drag that begins on a fixed cell, or with the right button, does not start at all.
    const Case cases[] = {
        {"left, data cell to data cell", Qt::LeftButton, at(3, 4), at(6, 7), {6, 7}},
        {"left, data cell to fixed cell", Qt::LeftButton, at(3, 4), at(0, 7), {3, 4}},
        {"left, data cell to below the last row", Qt::LeftButton, at(3, 4), belowLastRow, {3, 4}},
        {"left, fixed cell to data cell", Qt::LeftButton, at(0, 5), at(6, 7), {2, 2}},
        {"right, data cell to data cell", Qt::RightButton, at(3, 4), at(6, 7), {2, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        startAt(2, 2);
        QTest::mousePress(view(), c.button, {}, c.from);
        QTest::mouseMove(view(), c.to);
        QTest::mouseRelease(view(), c.button, {}, c.to);
        EXPECT_EQ(current(), c.expected);
        EXPECT_EQ(presses.size(), 1u); // moves are not reported
    }

    // The cell follows the pointer all the way, not only to where it ends.
    startAt(2, 2);
    // Goes out to (8,9) and then back to (4,5) with the button held, checking after each move
    // rather than after the release.
    QTest::mousePress(view(), Qt::LeftButton, {}, at(3, 4));
    QTest::mouseMove(view(), at(8, 9));
    EXPECT_EQ(current(), QPoint(8, 9));
    QTest::mouseMove(view(), at(4, 5));
    EXPECT_EQ(current(), QPoint(4, 5));
    QTest::mouseRelease(view(), Qt::LeftButton, {}, at(4, 5));
}

TEST_F(GridWidgetTest, ADragEndsWithTheReleaseAndStartsWithNoDoubleClick)
{
    startAt(2, 2);
    // The click includes its release, so the move after it must not carry the cell to (6,7).
    QTest::mouseClick(view(), Qt::LeftButton, {}, at(3, 4));
    QTest::mouseMove(view(), at(6, 7));
    EXPECT_EQ(current(), QPoint(3, 4));

    // No release is sent between the double click and the move. The cell stays put because a
    // double click begins no drag, not because one has ended.
    QTest::mouseDClick(view(), Qt::LeftButton, {}, at(3, 4));
    QTest::mouseMove(view(), at(6, 7));
    EXPECT_EQ(current(), QPoint(3, 4));
}

TEST_F(GridWidgetTest, DraggingOverAPartlyShownCellDoesNotScrollUnderThePointer)
{
    shrink();
    // Near the right border, where the shrunken view cuts a column off. The height is that of row
    // 2.
    const QPoint edge(view()->width() - 2, at(3, 2).y());
    // The press scrolls the cell into view, which brings another under the
    // pointer; from there on the pointer's jitter must not scroll step by step.
    QTest::mousePress(view(), Qt::LeftButton, {}, edge);
    // The first move may still select the cell that the scrolling brought under the pointer.
    // Position and scroll value are therefore noted only after it.
    QTest::mouseMove(view(), edge);
    const QPoint underPointer = current();
    const int scrolled = grid.horizontalScrollBar()->value();
    // Moves between two neighbouring pixels. If each move scrolled a cut-off cell into view, the
    // next one would hit a further column and the grid would run on by itself.
    for (const QPoint jitter : {QPoint(-1, 0), QPoint(0, 0), QPoint(-1, 0), QPoint(0, 0)})
        QTest::mouseMove(view(), edge + jitter);
    EXPECT_EQ(current(), underPointer);
    EXPECT_EQ(grid.horizontalScrollBar()->value(), scrolled);
    QTest::mouseRelease(view(), Qt::LeftButton, {}, edge);
}

// Keys

TEST_F(GridWidgetTest, KeysMoveTheCurrentCellWithinTheDataCells)
{
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QPoint from, expected;
    };
    // The data cells span columns 1 to 40 and rows 1 to 30, so a key at the border changes nothing
    // and Home stops at column 1, not at the fixed column 0.
    const Case cases[] = {
        {Qt::Key_Left, {}, {3, 3}, {2, 3}},
        {Qt::Key_Right, {}, {3, 3}, {4, 3}},
        {Qt::Key_Up, {}, {3, 3}, {3, 2}},
        {Qt::Key_Down, {}, {3, 3}, {3, 4}},
        {Qt::Key_Left, {}, {1, 3}, {1, 3}},
        {Qt::Key_Right, {}, {40, 3}, {40, 3}},
        {Qt::Key_Up, {}, {3, 1}, {3, 1}},
        {Qt::Key_Down, {}, {3, 30}, {3, 30}},
        {Qt::Key_Home, {}, {7, 8}, {1, 8}},
        {Qt::Key_End, {}, {7, 8}, {40, 8}},
        {Qt::Key_Home, Qt::ControlModifier, {7, 8}, {1, 1}},
        {Qt::Key_End, Qt::ControlModifier, {7, 8}, {40, 30}},
        // Every data row shows here, so a page goes to the first or last row.
        {Qt::Key_PageDown, {}, {3, 3}, {3, 30}},
        {Qt::Key_PageUp, {}, {3, 20}, {3, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << QKeySequence(c.key | c.modifiers).toString().toStdString() << " from "
                                        << c.from.x() << "," << c.from.y());
        // The click also gives the grid the focus, and every case starts from its own cell,
        // independent of the one before.
        startAt(c.from.x(), c.from.y());
        QTest::keyClick(&grid, c.key, c.modifiers);
        EXPECT_EQ(current(), c.expected);
    }
}

TEST_F(GridWidgetTest, TabAndBacktabLeaveTheGrid)
{
    // The window holds just one other control that takes the focus, so going forward and going
    // backward both end there.
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
        SCOPED_TRACE(key);
        startAt(3, 3);
        ASSERT_TRUE(grid.hasFocus());
        QTest::keyClick(&grid, key);
        EXPECT_TRUE(next.hasFocus());
        EXPECT_EQ(current(), QPoint(3, 3));
    }
}

TEST_F(GridWidgetTest, KeysScrollTheCurrentCellIntoView)
{
    shrink();
    // Counted from the widget instead of written as a number, since the height left over depends
    // on how thick the style draws the scroll bar.
    int page = 0; // the data rows that show whole
    for (int row = 1; row < grid.rowCount(); ++row)
        if (view()->rect().contains(grid.cellRect(1, row)))
            ++page;
    // Were all 30 data rows in view, a page would simply go to the end and the paging cases would
    // show nothing.
    ASSERT_GT(page, 1);
    ASSERT_LT(page, 30);

    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QPoint expected; // each from where the one before left it
    };
    // The chain starts at (1,1), the current cell after setup. If 7 rows showed whole, the page
    // keys would go to row 8, then 15, then back to 8.
    const Case cases[] = {
        {Qt::Key_End, {}, {40, 1}},
        {Qt::Key_End, Qt::ControlModifier, {40, 30}},
        {Qt::Key_Home, {}, {1, 30}},
        {Qt::Key_Home, Qt::ControlModifier, {1, 1}},
        {Qt::Key_PageDown, {}, {1, 1 + page}},
        {Qt::Key_PageDown, {}, {1, 1 + 2 * page}},
        {Qt::Key_PageUp, {}, {1, 1 + page}},
        {Qt::Key_Right, {}, {2, 1 + page}},
    };
    grid.setFocus();
    for (const auto& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key | c.modifiers).toString().toStdString());
        QTest::keyClick(&grid, c.key, c.modifiers);
        EXPECT_EQ(current(), c.expected);
        EXPECT_TRUE(view()->rect().contains(grid.cellRect(c.expected.x(), c.expected.y())));
    }
    // Home had scrolled back to the first column, and column 2 is already in view there, so moving
    // right must not scroll.
    EXPECT_EQ(grid.horizontalScrollBar()->value(), 0);
}

// Painting

TEST_F(GridWidgetTest, RefreshRepaintsEveryCellBeforeReturning)
{
    CellFill fill = CellFill::Black;
    // Captures the local fill by reference, so assigning to it later changes what the source
    // answers without setting a new function.
    source.fill = [&](int col, int row) -> std::optional<CellFill> {
        if (col == 5 && row == 6)
            return fill;
        return std::nullopt;
    };
    const QRect text = grid.cellRect(3, 4);
    const QRect filled = grid.cellRect(5, 6);
    // Drops what was counted while the window first painted.
    source.fillsAsked.clear();
    for (int col = 0; col < grid.colCount(); ++col)
        for (int row = 0; row < grid.rowCount(); ++row)
            setText(col, row, col == 3 && row == 4 ? "88" : "");
    // The event loop has not run since, and changing the source triggers no painting, so nothing
    // may have been asked.
    EXPECT_EQ(source.fillsAskedInAll(), 0);
    // The window still shows the old, empty cell, which makes the text found after the refresh a
    // result of the refresh.
    EXPECT_EQ(differing(shown(), text, rgb(QPalette::Base)).inside, 0);

    grid.refresh();
    // Each cell is asked exactly once. The window is read right after the call without running the
    // event loop, so a merely scheduled repaint would fail here.
    EXPECT_EQ(source.fillsAskedInAll(), CellCount);
    EXPECT_GT(differing(shown(), text, rgb(QPalette::Base)).inside, 0);
    EXPECT_EQ(shown().pixel(filled.center()), QColor(Qt::black).rgb());

    fill = CellFill::White;
    // Needed because the fill changed behind the source's back: the row keys have to move for the
    // refresh to notice.
    source.change();
    grid.refresh();
    // The counts were not cleared in between, so the second full round brings them to 2542.
    EXPECT_EQ(source.fillsAskedInAll(), 2 * CellCount);
    EXPECT_EQ(shown().pixel(filled.center()), QColor(Qt::white).rgb());
}

// Rows keyed by what they show: a refresh asks again, and repaints, only the
// rows whose key changed.
TEST_F(GridWidgetTest, WithRowKeysARefreshRepaintsOnlyTheRowsWhoseKeyChanged)
{
    std::vector<GridRowKey> keys(static_cast<std::size_t>(grid.rowCount()));
    // A reference, so it follows each clearing and counting of the source's own map.
    const auto& asked = source.fillsAsked;
    source.keyOf = [&](int row) { return keys[static_cast<std::size_t>(row)]; };
    source.fillsAsked.clear();
    grid.refresh();
    EXPECT_EQ(asked.size(), static_cast<std::size_t>(grid.rowCount())) << "the first refresh paints every row";

    source.fillsAsked.clear();
    grid.refresh();
    EXPECT_TRUE(asked.empty());

    // Sets the text, but its change() does not reach the keys here, because keyOf overrides them.
    // The next line is what marks row 7 as changed.
    setText(3, 7, "88");
    keys[7] = {1, 0};
    grid.refresh();
    // Compares the whole map: row 7 asked once for each of its 41 columns, and no other row asked
    // at all.
    EXPECT_EQ(asked, (std::map<int, int>{{7, grid.colCount()}}));
    EXPECT_GT(differing(shown(), grid.cellRect(3, 7), rgb(QPalette::Base)).inside, 0);
}

// What a refresh told of moved rows leaves must be what a whole repaint shows,
// whether the rows moved as it was told or not, with the current cell
// highlighted among them.
TEST_F(GridWidgetTest, ARefreshAfterRowsMovedShowsWhatAWholeRepaintShows)
{
    int first = 0; // the contents the first data row shows
    // Data row r shows the number first + r in every seventh column. Going from 100 to 102 gives
    // row 5 the contents that row 7 had, so the rows appear to move up by two.
    const auto showFrom = [&](int shown) {
        first = shown;
        for (int row = 1; row < grid.rowCount(); ++row)
            for (int col = 0; col < grid.colCount(); col += 7)
                setText(col, row, QString::number(first + row));
    };
    // The key belongs to the contents and not to the position, so it travels with them. The fixed
    // row keeps the key 0, which no data row gets, as first stays well above zero throughout the
    // cases.
    source.keyOf = [&](int row) { return GridRowKey{row == 0 ? 0u : static_cast<std::uint64_t>(first + row), 0}; };
    // The fill depends on first + row as well, so filled cells move along with their texts.
    source.fill = [&](int col, int row) -> std::optional<CellFill> {
        if (row > 0 && col % 5 == 0 && (first + row) % 3 == 0)
            return CellFill::Black;
        return std::nullopt;
    };
    // Column 8 gets neither a text nor a fill, being a multiple of neither 7 nor 5. The current
    // cell thus shows the bare highlight, which must stay at row 12 while the contents move past
    // it.
    startAt(8, 12);
    next.setFocus();
    showFrom(100);
    grid.refresh();
    struct Case {
        int moved, told;
    };
    // The cases build on each other, as each moves on from the contents before. With 30 data rows,
    // a move by 29 leaves one row to reuse and a move by 40 leaves none. The last four tell the
    // grid something other than what happened, so the hint may save work but must not decide what
    // shows.
    const Case cases[] = {{2, 2}, {-2, -2}, {1, 1}, {-3, -3}, {29, 29}, {40, 40}, {1, 2}, {0, 2}, {2, 0}, {-2, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "moved " << c.moved << ", told " << c.told);
        showFrom(first + c.moved);
        grid.refresh(c.told);
        // Keeps the window as the refresh left it. The forced repaint then paints the whole
        // viewport at once and serves as the reference.
        const QImage left = shown();
        view()->repaint();
        EXPECT_EQ(left, shown());
    }
}

TEST_F(GridWidgetTest, TextStartsTwoPixelsInAndStaysInsideItsCell)
{
    setText(3, 4, "88");
    // Eight digits do not fit into 17 pixels, so this row shows whether the text is cut off at the
    // cell's border.
    setText(3, 6, "00000000"); // wider than its cell
    const QImage image = painted();
    const QRgb base = rgb(QPalette::Base);

    const QRect cell = grid.cellRect(3, 4);
    // Grows to the smallest rectangle around all pixels that are not background. Uniting with an
    // empty rectangle gives the other one, so no starting value is needed.
    QRect ink;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            if (image.pixel(x, y) != base)
                ink |= QRect(x, y, 1, 1);
    ASSERT_FALSE(ink.isEmpty());
    // Glyphs have a little room of their own to the left and above.
    EXPECT_GE(ink.left() - cell.left(), 2);
    // The lower bound holds the two pixels of margin; the upper one allows for the glyph's own
    // room and still catches a text that is centred or set to the right.
    EXPECT_LE(ink.left() - cell.left(), 4);
    EXPECT_GE(ink.top() - cell.top(), 2);
    EXPECT_LE(ink.top() - cell.top(), 6);

    const QRect wide = grid.cellRect(3, 6);
    // The pixel just right of the cell is its line, which the long text must not overwrite.
    EXPECT_EQ(image.pixel(wide.right() + 1, wide.center().y()), rgb(QPalette::Midlight));
    // The neighbour has no text of its own, so any pixel that differs would have spilled over from
    // (3,6).
    const Differing beside = differing(image, grid.cellRect(4, 6), base);
    EXPECT_EQ(beside.edge + beside.inside, 0);
}

TEST_F(GridWidgetTest, TextsStillShowAfterMoreDistinctTextsThanTheGridKeepsLaidOut)
{
    // The addresses change with every view, so the grid must forget old layouts.
    const QRect cell = grid.cellRect(3, 4);
    // Each round numbers all cells anew: (3,4) shows 97 in round 0 and 1368 in round 1. No number
    // repeats, so five rounds bring 6355 distinct texts.
    for (int round = 0; round < 5; ++round) {
        for (int col = 0; col < grid.colCount(); ++col)
            for (int row = 0; row < grid.rowCount(); ++row)
                setText(col, row, QString::number((round * grid.colCount() + col) * grid.rowCount() + row));
        grid.refresh();
        EXPECT_GT(differing(shown(), cell, rgb(QPalette::Base)).inside, 0) << round;
    }
}

TEST_F(GridWidgetTest, AFillPaintsOverTheDefaultLookAndLeavesTheNextCellAlone)
{
    const QRgb fill = QColor(Qt::black).rgb();
    const QPoint covered[] = {{3, 4}, {1, 1}, {0, 4}}; // text, the highlighted current cell, a fixed cell
    // The text colour 0x101010 differs from the black fill, so a glyph left showing through the
    // fill would be counted.
    setText(3, 4, "88");
    setText(0, 4, "00000010");
    setText(3, 5, "88");
    source.fill = [&](int col, int row) -> std::optional<CellFill> {
        if (std::find(std::begin(covered), std::end(covered), QPoint(col, row)) != std::end(covered))
            return CellFill::Black;
        return std::nullopt;
    };
    const QImage image = painted();
    for (const QPoint cell : covered) {
        // Edge and inside both have to match: the fill reaches the cell's border and hides the
        // bevel, the highlight and the text.
        const Differing left = differing(image, grid.cellRect(cell.x(), cell.y()), fill);
        EXPECT_EQ(left.edge + left.inside, 0) << cell.x() << "," << cell.y();
    }
    // (3,5) is painted right after (3,4): its own background and text.
    const QRect below = grid.cellRect(3, 5);
    // The corner farthest from where the text starts, so it shows the background rather than a
    // glyph.
    EXPECT_EQ(image.pixel(below.bottomRight()), rgb(QPalette::Base));
    EXPECT_GT(differing(image, below, rgb(QPalette::Base)).inside, 0);
}

TEST_F(GridWidgetTest, ACellTheSourceDoesNotFillKeepsItsBackground)
{
    struct Case {
        int col, row;
        bool focused;
        QPalette::ColorRole role;
    };
    // Covers each kind of background: corner, fixed column, fixed row, plain data cell, and the
    // current cell (1,1) without and with the focus. Nothing is clicked here, so (1,1) stays
    // current.
    const Case cases[] = {
        {0, 0, false, QPalette::Button}, {0, 5, false, QPalette::Button},    {5, 0, false, QPalette::Button},
        {2, 2, false, QPalette::Base},   {1, 1, false, QPalette::Highlight}, {1, 1, true, QPalette::Base},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.col << "," << c.row << (c.focused ? " focused" : ""));
        focusGrid(c.focused);
        // Every other cell is filled; nothing of it may carry over to this one.
        source.fill = [&](int col, int row) -> std::optional<CellFill> {
            if (col == c.col && row == c.row)
                return std::nullopt;
            return CellFill::Black;
        };
        const QRect cell = grid.cellRect(c.col, c.row);
        // Rendering anew calls the source directly, so the new fill function needs neither a
        // change() nor a refresh.
        EXPECT_EQ(painted().pixel(cell.center()), rgb(c.role));
    }
}

TEST_F(GridWidgetTest, TheCurrentCellIsHighlightedWithoutTheFocusAndFramedWithIt)
{
    struct Case {
        bool focused;
        std::optional<CellFill> fill;
        QPalette::ColorRole inside;
        bool framed;
    };
    // NoRole stands where a fill decides the colour; rgb() is not called for it. The frame is
    // expected over a black and over a white fill alike.
    const Case cases[] = {
        {false, {}, QPalette::Highlight, false},           {true, {}, QPalette::Base, true},
        {false, CellFill::Black, QPalette::NoRole, false}, {true, CellFill::Black, QPalette::NoRole, true},
        {true, CellFill::White, QPalette::NoRole, true},
    };
    const QRect cell = grid.cellRect(1, 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.focused ? "focused" : "unfocused") << " " << c.fill.has_value());
        focusGrid(c.focused);
        source.fill = [&](int col, int row) -> std::optional<CellFill> {
            if (col == 1 && row == 1)
                return c.fill;
            return std::nullopt;
        };
        // The colour the whole cell should have apart from a frame. The cell has no text, so a
        // single colour is enough to compare with.
        const QRgb fill = !c.fill                     ? rgb(c.inside)
                          : c.fill == CellFill::White ? QColor(Qt::white).rgb()
                                                      : QColor(Qt::black).rgb();
        const Differing off = differing(painted(), cell, fill);
        EXPECT_EQ(off.inside, 0);
        if (c.framed) { // dotted: some edge pixels changed, not all
            // A solid frame would differ on all 58 edge pixels and a missing one on none. The
            // dotted frame has to lie strictly between.
            EXPECT_GT(off.edge, 0);
            EXPECT_LT(off.edge, edgeLength(cell));
        } else {
            EXPECT_EQ(off.edge, 0);
        }
    }
}

TEST_F(GridWidgetTest, ADisabledGridLooksTheSameAsAnEnabledOne)
{
    // Texts in the corner, a fixed cell, the current cell and a plain data cell, so that the text
    // colour of each look is part of the comparison.
    setText(0, 0, "Offset");
    setText(0, 1, "00000000");
    setText(1, 1, "12");
    setText(2, 1, "34");
    const QImage enabled = painted();
    // Qt now picks the disabled colour group by default. Those entries are magenta, so any colour
    // the grid took from there would make the images differ.
    grid.setEnabled(false);
    const QImage disabled = painted();
    EXPECT_EQ(disabled, enabled);
    // The program starts this way: disabled, with the current cell highlighted.
    EXPECT_EQ(disabled.pixel(grid.cellRect(1, 1).bottomRight()), rgb(QPalette::Highlight));
}

TEST_F(GridWidgetTest, FocusChangesRepaintTheCurrentCell)
{
    const QPoint inside = at(1, 1);
    const auto shows = [&](QPalette::ColorRole role) {
        // Reads the window instead of rendering anew, since a fresh rendering would look right
        // even if the focus change had asked for no repaint. It waits because that repaint comes
        // from the event loop.
        return QTest::qWaitFor([&] { return shown().pixel(inside) == rgb(role); });
    };
    EXPECT_TRUE(shows(QPalette::Highlight));
    grid.setFocus();
    EXPECT_TRUE(shows(QPalette::Base));
    next.setFocus();
    EXPECT_TRUE(shows(QPalette::Highlight));
}

// Wheel

TEST(WheelSteps, CountsWholeNotchesAndKeepsTheRest)
{
    struct Case {
        std::vector<int> deltas;
        std::vector<int> steps;
    };
    // A notch is 120. In the case 200 then 40, the first gives one step and leaves 80, and the
    // second fills that up to 120 for another step. The rest keeps its sign: -130 gives one step
    // back and leaves -10, which the following 10 cancels.
    const Case cases[] = {
        {{120}, {1}},
        {{-120}, {-1}},
        {{360}, {3}},
        {{60, 60}, {0, 1}},
        {{-40, -40, -40}, {0, 0, -1}},
        {{200, 40}, {1, 1}},
        {{60, -60, 60}, {0, 0, 0}},
        {{-130, 10}, {-1, 0}},
    };
    for (const auto& c : cases) {
        // A new counter for each case, so no rest from the case before is added in.
        WheelSteps wheel;
        std::vector<int> steps;
        for (const int delta : c.deltas)
            steps.push_back(wheel.add(delta));
        EXPECT_EQ(steps, c.steps) << testing::PrintToString(c.deltas);
    }
}

// Counts the wheel events that reach the object it watches.
class WheelWatcher : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Wheel)
            ++seen;
        // Lets the event go on to the object, so that watching does not change how it is handled.
        return false;
    }
    int seen = 0;
};

class StringGridWheelTest : public GridWidgetTest {
protected:
    // Turns the wheel over a data cell by an angle in eighths of a degree, negative toward the
    // user.
    void turn(int delta) { turnWheel(view(), at(3, 4), delta); }
};

TEST_F(StringGridWheelTest, WholeNotchesAreReportedAndNoneReachesTheParent)
{
    struct Case {
        const char* what;
        std::vector<int> deltas; // adding up to whole notches, so that no rest carries over
        std::vector<int> reported;
    };
    // Parts of a notch emit no signal at all rather than a zero, so two halves report a single 1,
    // and half a notch forth and back reports nothing.
    const Case cases[] = {
        {"a notch toward the user", {-120}, {-1}},
        {"a notch away from the user", {120}, {1}},
        {"two notches at once", {-240}, {-2}},
        // A part of a notch reports nothing yet, and the grid keeps it.
        {"two half notches", {60, 60}, {1}},
        {"three thirds toward the user", {-40, -40, -40}, {-1}},
        {"half a notch and back", {60, -60}, {}},
    };
    WheelWatcher parent;
    // Qt passes a wheel event that a widget ignores on to its parent. Watching the window
    // therefore shows whether the grid accepted each one, including those too small to report.
    window.installEventFilter(&parent);
    std::vector<int> reported;
    QObject::connect(&grid, &GridWidget::wheelTurned, [&](int notches) { reported.push_back(notches); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reported.clear();
        parent.seen = 0;
        for (const int delta : c.deltas)
            turn(delta);
        EXPECT_EQ(reported, c.reported);
        EXPECT_EQ(parent.seen, 0);
    }
}

TEST_F(StringGridWheelTest, TheWheelNeverScrollsTheGrid)
{
    shrink();
    // At the top, turning toward the user would normally scroll down. The value has room to
    // change, so a zero afterwards means something.
    grid.verticalScrollBar()->setValue(0);
    turn(-120);
    // The scroll bar is a widget with wheel handling of its own, so it has to be tried separately
    // from the viewport.
    turnWheel(grid.verticalScrollBar(), QRectF(grid.verticalScrollBar()->rect()).center(), -120);
    EXPECT_EQ(grid.verticalScrollBar()->value(), 0);
}

} // namespace
