// The main grid as assistive technology reads it, through Qt's accessibility
// API: its table, its cells' names, roles, states and rectangles, what it tells
// as the user works, and that it costs nothing while no one asks.
#include "tests/support/accessible_events.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/qt_printers.h"
#include "tests/support/wheel_turn.h"
#include "widgets/grid_accessible.h"

#include <QAccessibleInterface>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// With 30 data rows of four bytes, a view at 0x1200 shows 0x1200 to 0x1277. Byte 0x123E is 62
// bytes in, so it falls in row 16 (62 / 4 = 15, after the header row) as byte +2. Many expected
// names below depend on this.
constexpr int Offset = 0x1200;

// Pads with zeros on the left and never cuts: 0x123C with 8 digits gives "0000123C", and 5 with 2
// digits gives "05".
QString hex(unsigned value, int digits)
{
    return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
}

// The image's bytes: a byte's value is its index's low bits turned about, so
// that neighbouring cells differ, and byte 0x123E is 0x80.
std::vector<std::uint8_t> imageBytes(std::size_t size = 0x2000)
{
    std::vector<std::uint8_t> bytes(size);
    // 37 is odd, so any 256 bytes in a row all differ, and a cell that reads the wrong address
    // shows a wrong value.
    for (std::size_t index = 0; index < size; ++index)
        bytes[index] = static_cast<std::uint8_t>(index * 37 + 11);
    // The formula alone would give 0x01 here. 0x80 has only bit 7 set, so one flip of that bit
    // makes the whole byte 00. Images too short to hold the byte skip this.
    if (size > 0x123E)
        bytes[0x123E] = 0x80;
    return bytes;
}

// The image loaded and shown from 0x1200, with the accessibility on.
class GridAccessibility : public MainWindowTest {
protected:
    void SetUp() override
    {
        form->loadFile(q(fileWith(imageBytes())));
        ui().offsetBox->requestPosition(Offset);
        // Stops the test early if the view did not land on the offset, since the expected
        // addresses are all counted from it.
        ASSERT_EQ(form->editor().offset(), Offset);
        // Loading and scrolling tell events of their own; dropping them lets a test count only
        // what its own steps cause.
        events.clear();
    }

    QAccessibleInterface* table() { return QAccessible::queryAccessibleInterface(&grid()); }
    // The count of cells made is not part of Qt's interface, so the table is cast to the grid's
    // own class to reach it.
    GridAccessible& gridTable() { return *dynamic_cast<GridAccessible*>(table()); }
    // Takes the row first, as Qt's tables do, while onScreen(), press() and cellRect() take the
    // column first: cell(16, 15) and press(15, 16) mean the same place.
    QAccessibleInterface* cell(int row, int col) { return table()->tableInterface()->cellAt(row, col); }
    QRect onScreen(int col, int row)
    {
        // cellRect() answers in the coordinates of the cells() widget, while accessibility
        // rectangles are in screen coordinates, hence the mapping.
        const QRect rect = grid().cellRect(col, row);
        return {cells()->mapToGlobal(rect.topLeft()), rect.size()};
    }
    void focusGrid()
    {
        grid().setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(grid().hasFocus());
        // Lets focus events still waiting in the queue arrive before the clear, so that they are
        // not counted against the test's next step.
        QCoreApplication::processEvents();
        events.clear();
    }

    AccessibleEvents events;
};

TEST_F(GridAccessibility, IsATableOfEveryRowAndColumnWithTheHeaders)
{
    QAccessibleInterface* grid = table();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->role(), QAccessible::Table);
    QAccessibleTableInterface* rows = grid->tableInterface();
    ASSERT_NE(rows, nullptr);
    // One header row and 30 data rows. The 41 columns are the address, four byte values and four
    // groups of nine: a gap and eight bits. The groups' bits stand at columns 6-13, 15-22, 24-31
    // and 33-40, and the gaps at 5, 14, 23 and 32 count as children too.
    EXPECT_EQ(rows->rowCount(), 31);
    EXPECT_EQ(rows->columnCount(), 41);
    EXPECT_EQ(grid->childCount(), 31 * 41);

    struct Header {
        int col;
        const char* name;
    };
    // Columns 10, 19, 28 and 37 are the bit 3 columns of their groups, and there the group's name
    // is read. Column 20, right beside one of them, has an empty name but is still a header.
    for (const Header& header : {Header{0, "Offset"}, Header{1, "+0"}, Header{4, "+3"}, Header{10, "+3"},
                                 Header{19, "+2"}, Header{28, "+1"}, Header{37, "+0"}, Header{20, ""}}) {
        QAccessibleInterface* shown = cell(0, header.col);
        EXPECT_EQ(shown->role(), QAccessible::ColumnHeader) << header.col;
        EXPECT_EQ(shown->text(QAccessible::Name), header.name) << header.col;
        EXPECT_FALSE(shown->state().focusable) << header.col;
        EXPECT_EQ(rows->columnDescription(header.col), header.name);
    }
    const auto bytes = imageBytes();
    for (int row = 1; row <= 30; ++row) {
        // Row 0 is the header, so row 1 holds the view's first address; row 16 gives 0x1200 + 4 *
        // 15 = 0x123C.
        const unsigned address = Offset + 4 * (static_cast<unsigned>(row) - 1);
        QAccessibleInterface* first = cell(row, 0);
        EXPECT_EQ(first->role(), QAccessible::RowHeader);
        EXPECT_EQ(first->text(QAccessible::Name), hex(address, 8));
        EXPECT_EQ(rows->rowDescription(row), hex(address, 8));
        for (int byte = 0; byte < 4; ++byte) {
            QAccessibleInterface* value = cell(row, 1 + byte);
            EXPECT_EQ(value->role(), QAccessible::Cell);
            EXPECT_EQ(value->text(QAccessible::Name), hex(bytes[address + static_cast<unsigned>(byte)], 2));
            EXPECT_TRUE(value->state().focusable);
            // The group of byte +k is the (3 - k)th, its bit 7 leftmost.
            for (int bit = 0; bit < 8; ++bit) {
                // For byte 2, bit 7 this is 9 * 1 + 13 - 7 = 15; for byte 0, bit 0 it is 27 + 13 =
                // 40, the last column.
                const int col = 9 * (3 - byte) + 13 - bit;
                const bool set = (bytes[address + static_cast<unsigned>(byte)] >> bit & 1) != 0;
                QAccessibleInterface* pixel = cell(row, col);
                EXPECT_EQ(pixel->role(), QAccessible::CheckBox);
                EXPECT_EQ(pixel->text(QAccessible::Name), QStringLiteral("%1, byte %2, bit %3, %4")
                                                              .arg(hex(address, 8))
                                                              .arg(byte)
                                                              .arg(bit)
                                                              .arg(set ? "set" : "clear"));
                EXPECT_TRUE(pixel->state().checkable);
                EXPECT_EQ(pixel->state().checked, set) << row << "," << col;
                EXPECT_FALSE(pixel->state().disabled);
            }
        }
    }
    // The example of the manual.
    EXPECT_EQ(cell(16, 15)->text(QAccessible::Name), "0000123C, byte 2, bit 7, set");
}

TEST_F(GridAccessibility, EachCellIsAChildAtItsIndexWhereItIsPainted)
{
    QAccessibleInterface* grid = table();
    for (int row = 0; row < 31; ++row) {
        for (int col = 0; col < 41; ++col) {
            // Children are numbered row by row, header row and address column included: row 16,
            // column 15 is child 16 * 41 + 15 = 671.
            const int index = row * 41 + col;
            QAccessibleInterface* shown = grid->child(index);
            ASSERT_NE(shown, nullptr) << index;
            // Compares pointers, not contents: asking by index and by place must give the very
            // same object.
            EXPECT_EQ(shown, cell(row, col));
            EXPECT_EQ(grid->indexOfChild(shown), index);
            EXPECT_EQ(shown->parent(), grid);
            EXPECT_TRUE(shown->isValid());
            QAccessibleTableCellInterface* place = shown->tableCellInterface();
            ASSERT_NE(place, nullptr);
            EXPECT_EQ(place->rowIndex(), row);
            EXPECT_EQ(place->columnIndex(), col);
            EXPECT_EQ(place->table(), grid);
            EXPECT_EQ(shown->rect(), onScreen(col, row)) << row << "," << col;
            // The way back from screen to cell: the centre of the rectangle a cell reports must
            // hit that same cell.
            EXPECT_EQ(grid->childAt(shown->rect().center().x(), shown->rect().center().y()), shown);
            if (row > 0 && col > 0) {
                EXPECT_EQ(place->columnHeaderCells(), QList<QAccessibleInterface*>{cell(0, col)});
                EXPECT_EQ(place->rowHeaderCells(), QList<QAccessibleInterface*>{cell(row, 0)});
            }
        }
    }
    // The first index or row or column outside the table on each side gives null rather than a
    // cell.
    EXPECT_EQ(grid->child(-1), nullptr);
    EXPECT_EQ(grid->child(31 * 41), nullptr);
    EXPECT_EQ(cell(31, 0), nullptr);
    EXPECT_EQ(cell(0, 41), nullptr);
    // Each cell was asked for several times, yet the count is one per place, and the asks outside
    // the table added nothing.
    EXPECT_EQ(gridTable().cellsMade(), 31u * 41u);
}

TEST_F(GridAccessibility, CellsWithNoByteBehindThemSayNothing)
{
    // Six bytes fill row 1 and half of row 2: row 2 starts at address 4 and holds bytes 4 and 5 in
    // columns 1 and 2. Row 3 would start at 8, past the end, so even its address is empty.
    form->loadFile(q(fileWith(imageBytes(6), "short.bin")));
    EXPECT_EQ(cell(2, 0)->text(QAccessible::Name), "00000004");
    EXPECT_EQ(cell(2, 2)->text(QAccessible::Name), hex(imageBytes(6)[5], 2));
    EXPECT_EQ(cell(2, 3)->text(QAccessible::Name), "");
    EXPECT_EQ(cell(3, 0)->text(QAccessible::Name), "");
    // Byte +2 of the second row is past the end.
    QAccessibleInterface* pixel = cell(2, 15);
    // The role follows the column and not the data: with no byte behind it the cell is still a
    // check box, but disabled, unchecked and unnamed.
    EXPECT_EQ(pixel->role(), QAccessible::CheckBox);
    EXPECT_EQ(pixel->text(QAccessible::Name), "");
    EXPECT_TRUE(pixel->state().disabled);
    EXPECT_FALSE(pixel->state().checked);
}

TEST_F(GridAccessibility, ACellIsKeptForItsPlaceAsTheViewMovesAndDroppedOnALoad)
{
    QAccessibleInterface* pixel = cell(16, 15);
    EXPECT_EQ(pixel->text(QAccessible::Name), "0000123C, byte 2, bit 7, set");
    EXPECT_EQ(gridTable().cellsMade(), 1u);

    // By a row and by part of one, up and down.
    for (const int offset : {Offset + 4, Offset + 5, Offset}) {
        events.clear();
        ui().offsetBox->requestPosition(offset);
        SCOPED_TRACE(offset);
        EXPECT_EQ(cell(16, 15), pixel);
        // Row 16 starts 15 rows, or 60 bytes, past the view's offset. Bit 7 is set at all three
        // stops (bytes 0x95, 0xBA and 0x80), so it is the address that changes the name.
        const unsigned address = static_cast<unsigned>(offset) + 60;
        const bool set = (imageBytes()[address + 2] >> 7 & 1) != 0;
        EXPECT_EQ(pixel->text(QAccessible::Name),
                  QStringLiteral("%1, byte 2, bit 7, %2").arg(hex(address, 8)).arg(set ? "set" : "clear"));
        EXPECT_EQ(pixel->state().checked, set);
        const auto changes = events.of(QAccessible::TableModelChanged);
        ASSERT_EQ(changes.size(), 1u) << offset;
        EXPECT_EQ(changes[0].object, &grid());
        EXPECT_EQ(changes[0].modelChange, QAccessibleTableModelChangeEvent::DataChanged);
        EXPECT_EQ(events.of(QAccessible::NameChanged).size(), 1u) << "the one cell made says its name changed";
    }
    EXPECT_EQ(gridTable().cellsMade(), 1u);

    events.clear();
    // The new file is long enough for the view to stay at 0x1200, so the same place can be asked
    // for again and must now read clear.
    form->loadFile(q(fileWith(std::vector<std::uint8_t>(0x3000), "zeros.bin")));
    const auto changes = events.of(QAccessible::TableModelChanged);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].modelChange, QAccessibleTableModelChangeEvent::ModelReset);
    // Must be read before the next cell() call, which makes a cell again. The old pixel pointer is
    // not used after the load, as its cell has been dropped.
    EXPECT_EQ(gridTable().cellsMade(), 0u);
    ASSERT_EQ(form->editor().offset(), Offset);
    EXPECT_EQ(cell(16, 15)->text(QAccessible::Name), "0000123C, byte 2, bit 7, clear");
}

TEST_F(GridAccessibility, TheCurrentCellTakesTheFocusAtEachMove)
{
    focusGrid();
    struct Move {
        Qt::Key key;
        int col;
        int row;
    };
    const Move moves[] = {{Qt::Key_Home, 1, 1},  {Qt::Key_Right, 2, 1}, {Qt::Key_Down, 2, 2},      {Qt::Key_End, 40, 2},
                          {Qt::Key_Left, 39, 2}, {Qt::Key_Up, 39, 1},   {Qt::Key_PageDown, 39, 30}};
    // Starts from column 1, row 1, where Home leads as well, so the first move in the list is the
    // case that changes nothing and tells nothing.
    press(1, 1);
    events.clear();
    for (const Move& move : moves) {
        // Has to be worked out before the key is sent, while the grid still holds the old current
        // cell.
        const bool moved = grid().currentCol() != move.col || grid().currentRow() != move.row;
        QTest::keyClick(&grid(), move.key);
        ASSERT_EQ(grid().currentCol(), move.col);
        ASSERT_EQ(grid().currentRow(), move.row);
        const auto focus = events.of(QAccessible::Focus);
        ASSERT_EQ(focus.size(), moved ? 1u : 0u) << move.key;
        if (moved) {
            // The event's object is the grid widget, and the cell is told by its column and row.
            EXPECT_EQ(focus[0].object, &grid());
            EXPECT_EQ(focus[0].col, move.col);
            EXPECT_EQ(focus[0].row, move.row);
        }
        EXPECT_EQ(table()->focusChild(), cell(move.row, move.col));
        EXPECT_TRUE(cell(move.row, move.col)->state().focused);
        events.clear();
    }
    // At the edge the cell stays, and nothing is told.
    QTest::keyClick(&grid(), Qt::Key_Down);
    EXPECT_TRUE(events.of(QAccessible::Focus).empty());

    // Taking the focus gives it to the current cell.
    ui().loadButton->setFocus(Qt::TabFocusReason);
    // The cell is still the grid's current one, but it counts as focused only while the grid
    // itself has the focus.
    EXPECT_FALSE(cell(30, 39)->state().focused);
    EXPECT_EQ(table()->focusChild(), nullptr);
    events.clear();
    grid().setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    const auto focus = events.of(QAccessible::Focus);
    ASSERT_FALSE(focus.empty());
    // More than one event may come when the grid takes the focus; the last one is what a screen
    // reader ends on, so that one must be the cell.
    EXPECT_EQ(focus.back().col, 39);
    EXPECT_EQ(focus.back().row, 30);

    // A load drops the cells a screen reader was given: the current one is told again.
    events.clear();
    form->loadFile(q(fileWith(imageBytes(), "again.bin")));
    const auto again = events.of(QAccessible::Focus);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].col, 39);
    EXPECT_EQ(again[0].row, 30);
}

TEST_F(GridAccessibility, AFlipChangesItsCellsCheckedState)
{
    leaveReadOnlyMode();
    // Takes column, then row. The byte goes from 0x80 to 0x00 here, back to 0x80 with the first
    // Space and to 0x00 again with the second.
    press(15, 16);
    // The press flipped it: back again by Space.
    focusGrid();
    QAccessibleInterface* pixel = cell(16, 15);
    EXPECT_FALSE(pixel->state().checked);
    EXPECT_EQ(pixel->text(QAccessible::Name), "0000123C, byte 2, bit 7, clear");
    QTest::keyClick(&grid(), Qt::Key_Space);
    EXPECT_TRUE(pixel->state().checked);
    EXPECT_EQ(pixel->text(QAccessible::Name), "0000123C, byte 2, bit 7, set");
    const auto states = events.of(QAccessible::StateChanged);
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0].object, &grid());
    EXPECT_EQ(states[0].row, 16);
    EXPECT_EQ(states[0].col, 15);
    EXPECT_TRUE(states[0].changed.checked);
    // Only the pixel's cell has been made so far, so only one name change is told, although the
    // byte's value cell would read differently too.
    EXPECT_EQ(events.of(QAccessible::NameChanged).size(), 1u);
    // The byte's own cell was made for nothing but the question: it says its name changed too.
    QAccessibleInterface* value = cell(16, 3);
    events.clear();
    QTest::keyClick(&grid(), Qt::Key_Space);
    EXPECT_EQ(events.of(QAccessible::StateChanged).size(), 1u);
    EXPECT_EQ(events.of(QAccessible::NameChanged).size(), 2u);
    EXPECT_EQ(value->text(QAccessible::Name), "00");
}

TEST_F(GridAccessibility, NoCellIsMadeWhilePaintingOrOnAWheelStepUnlessAskedFor)
{
    const QPointF middle = QRectF(cells()->rect()).center();
    const auto paintAndTurn = [&] {
        // repaint() paints at once, where update() would only queue it, so the painting has
        // happened by the time the cells are counted.
        cells()->repaint();
        for (int step = 0; step < 10; ++step)
            turnWheel(cells(), middle, step < 5 ? -120 : 120);
        cells()->repaint();
    };
    paintAndTurn();
    // Five steps down and five up, each telling one model change. This proves the wheel did move
    // the view, so the zero count below means something.
    ASSERT_EQ(events.of(QAccessible::TableModelChanged).size(), 10u);
    EXPECT_EQ(gridTable().cellsMade(), 0u);
    // It asks for a cell: that one, kept.
    QAccessibleInterface* asked = cell(10, 20);
    paintAndTurn();
    EXPECT_EQ(gridTable().cellsMade(), 1u);
    EXPECT_EQ(cell(10, 20), asked);
}

// Counts the interfaces Qt asks its factories to make for a grid.
int gridInterfacesMade = 0;
QAccessibleInterface* countingFactory(const QString& key, QObject*)
{
    if (key == QLatin1StringView("GridWidget"))
        ++gridInterfacesMade;
    // Null tells Qt to go on to the other factories, so counting does not alter which interface is
    // made.
    return nullptr;
}

using GridWithoutAssistiveTechnology = MainWindowTest;

TEST_F(GridWithoutAssistiveTechnology, MakesNoInterfaceAtAll)
{
    // The whole test rests on this: with accessibility active, interfaces could rightly be asked
    // for.
    ASSERT_FALSE(QAccessible::isActive());
    gridInterfacesMade = 0;
    // Qt asks the factory installed last first, so this one sees each request from the load
    // onwards.
    QAccessible::installFactory(countingFactory);
    form->loadFile(q(fileWith(imageBytes())));
    grid().setFocus(Qt::TabFocusReason);
    QTest::keyClick(&grid(), Qt::Key_Right);
    const QPointF middle = QRectF(cells()->rect()).center();
    for (int step = 0; step < 10; ++step)
        turnWheel(cells(), middle, -120);
    cells()->repaint();
    // Taken out before the check, so that later tests are not counted. No ASSERT stands between
    // installing and removing, as a failing one would return with the factory still in place.
    QAccessible::removeFactory(countingFactory);
    EXPECT_EQ(gridInterfacesMade, 0);
}

} // namespace
