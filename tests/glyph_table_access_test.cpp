// The glyph window by the keyboard alone and through Qt's accessibility API:
// the table's current pixel, its arrows and Space, the order Tab takes, the
// table of glyphs and pixels and the overview as a slider.
#include "base/conversions.h"
#include "tests/support/accessible_events.h"
#include "tests/support/glyph_window_fixture.h"
#include "tests/support/qt_printers.h"
#include "tests/support/wheel_turn.h"
#include "widgets/glyph_table_accessible.h"
#include "widgets/overview_strip.h"

#include <QAccessibleInterface>

#include <gtest/gtest.h>

#include <vector>

namespace {

// 8×8 glyphs, a byte a row, the most significant bit leftmost.
const QString Rows8 = preset(1);

// Opens the glyph window on 0x800 patterned bytes with 8-byte glyphs, so glyph n starts at byte 8n
// from offset 0, and gives the table the keyboard focus.
class GlyphTableKeys : public GlyphWindowTest {
protected:
    // The file is loaded and made editable before the window opens; the focus comes last, since
    // the keys are meant for the table once its layout is in place.
    void SetUp() override
    {
        load(fileWith(patternBytes(0x800)));
        leaveReadOnlyMode();
        openGlyphs();
        enterLayout(Rows8);
        focusInGlyphs(table());
    }

    // Checks the table's current pixel: the glyph's number, then the column and row inside that
    // glyph.
    void expectCurrent(std::int64_t glyph, int x, int y)
    {
        const GlyphTable::Hit current = table().current();
        EXPECT_EQ(current.glyph, glyph);
        EXPECT_EQ(current.x, x);
        EXPECT_EQ(current.y, y);
    }
    // Sends full presses with their releases, not the repeats of a held key.
    void key(Qt::Key pressed, int times = 1)
    {
        for (int time = 0; time < times; ++time)
            QTest::keyClick(&table(), pressed);
    }
};

// Follows one walk, each step starting where the last one ended, so changing a count shifts the
// expectations after it.
TEST_F(GlyphTableKeys, TheArrowsMoveTheCurrentPixelAcrossTheGlyphsShown)
{
    const int columns = table().table().columns();
    const int rows = table().table().rows();
    // The walk crosses from glyph 0 into the one beside it, which a table of a single column
    // wouldn't have.
    ASSERT_GT(columns, 2);
    expectCurrent(0, 0, 0);
    key(Qt::Key_Left);
    // At the first pixel, left and up have nowhere to go and must not wrap round.
    key(Qt::Key_Up);
    expectCurrent(0, 0, 0);
    key(Qt::Key_Right, 3);
    expectCurrent(0, 3, 0);
    // Three steps and five make 8, one glyph's width, so the pixel enters glyph 1 at its column 0.
    key(Qt::Key_Right, 5);
    expectCurrent(1, 0, 0);
    // Nine rows down are one whole glyph and one row more: the glyph below, which is a table row's
    // worth of glyphs further on, at its row 1.
    key(Qt::Key_Down, 9);
    expectCurrent(columns + 1, 0, 1);
    key(Qt::Key_Left);
    expectCurrent(columns, 7, 1);
    // It stops at the last glyph shown.
    key(Qt::Key_Down, 8 * rows);
    expectCurrent(std::int64_t{rows - 1} * columns, 7, 7);
    key(Qt::Key_Right, 8 * columns);
    expectCurrent(std::int64_t{rows} * columns - 1, 7, 7);
    // A press makes its pixel current.
    click(2, 5, 6);
    expectCurrent(2, 5, 6);
}

// Glyph 3's row 1 is byte 3 × 8 + 1 = 0x19, and column 4 is bit 7 - 4 = 3, hence the mask 0x08.
// The click flips it and the first Space flips it back.
TEST_F(GlyphTableKeys, SpaceFlipsTheCurrentPixelOnceHoweverLongItIsHeld)
{
    const std::uint8_t before = image()[0x19];
    click(3, 4, 1); // glyph 3's row 1 is byte 0x19; a click flips too
    ASSERT_EQ(image()[0x19], before ^ 0x08);
    key(Qt::Key_Space);
    EXPECT_EQ(image()[0x19], before);
    // The last argument marks the press as an automatic repeat, which must not flip the pixel
    // again.
    QKeyEvent held(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
    QApplication::sendEvent(&table(), &held);
    EXPECT_EQ(image()[0x19], before);
    // In read only mode, the window says why not, as for a click.
    QTest::mouseClick(ui().readOnlyBox, Qt::LeftButton);
    // Gives the focus back to the table after the click on the box, so that Space is tried there.
    focusInGlyphs(table());
    key(Qt::Key_Space);
    EXPECT_EQ(image()[0x19], before);
    EXPECT_FALSE(readOnlyNote().isEmpty());
}

// Grabs the same corner with and without the focus; the frame must invert the colour beneath it,
// so that it shows on white and black alike.
TEST_F(GlyphTableKeys, TheCurrentPixelIsFramedWhileTheTableHasTheFocus)
{
    key(Qt::Key_Right, 2);
    const QRect pixel = table().pixelRect(0, 2, 0);
    // A function, not a stored picture, because the table has to be drawn anew after the focus
    // moves.
    const auto cornerOf = [&] { return table().grab().toImage().pixel(pixel.topLeft()); };
    const QRgb framed = cornerOf();
    zoomBox().setFocus(Qt::TabFocusReason);
    const QRgb plain = cornerOf();
    EXPECT_NE(framed, plain);
    // Inverting the whole value also clears its alpha, so that is put back: opaque white
    // 0xFFFFFFFF becomes 0, then 0xFF000000, opaque black.
    EXPECT_EQ(framed, ~plain | 0xFF000000);
}

// Starts at the layout box and must arrive there again, which makes the list one full round. A
// control added to the window needs its place here.
TEST_F(GlyphTableKeys, TabRunsThroughEveryControl)
{
    layoutBox().setFocus(Qt::TabFocusReason);
    const char* order[] = {"zoomBox", "findFontsButton", "fontStartButton", "firstCodeBox",
                           "goToBox", "previewBox",      "glyphTable",      "countBox",
                           "gfxBox",  "exportButton",    "importButton",    "layoutBox"};
    for (const char* next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        // The focus may lie in an unnamed inner widget, such as the editor within a box, so the
        // nearest named ancestor stands for the control.
        while (focus != nullptr && focus->objectName().isEmpty())
            focus = focus->parentWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(focus->objectName(), next);
    }
}

// Adds a record of accessibility events to the same window, and reaches the table as an assistive
// tool would, through its interface.
class GlyphTableAccessibility : public GlyphTableKeys {
protected:
    void SetUp() override
    {
        GlyphTableKeys::SetUp();
        // Lets events posted during the set-up arrive first, so that clearing the record leaves a
        // test with the events of its own actions.
        QCoreApplication::processEvents();
        events.clear();
    }

    QAccessibleInterface* glyphTable() { return QAccessible::queryAccessibleInterface(&table()); }
    // How many interfaces the table holds at present, which the tests use to see that they are
    // made on demand and dropped when stale.
    std::size_t made() { return dynamic_cast<GlyphTableAccessible*>(glyphTable())->made(); }
    // Accessible rectangles are in screen coordinates, while the table gives its own.
    QRect onScreen(const QRect& rect) { return {table().mapToGlobal(rect.topLeft()), rect.size()}; }

    AccessibleEvents events;
};

// Compares the tree of table, cells and pixels with the image's bytes and the table's geometry,
// and checks that going down to a child and back up by parent and index agree.
TEST_F(GlyphTableAccessibility, EachGlyphIsACellNamedByItsAddressWithItsPixelsAsChildren)
{
    QAccessibleInterface* glyphs = glyphTable();
    EXPECT_EQ(glyphs->role(), QAccessible::Table);
    const GlyphTable& shown = table().table();
    QAccessibleTableInterface* cells = glyphs->tableInterface();
    EXPECT_EQ(cells->rowCount(), shown.rows());
    EXPECT_EQ(cells->columnCount(), shown.columns());
    EXPECT_EQ(glyphs->childCount(), shown.rows() * shown.columns());
    const auto bytes = image();
    // The first table row's glyphs and the first of the next.
    for (int glyph = 0; glyph <= shown.columns(); ++glyph) {
        QAccessibleInterface* cell = glyphs->child(glyph);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell, cells->cellAt(glyph / shown.columns(), glyph % shown.columns()));
        EXPECT_EQ(cell->role(), QAccessible::Cell);
        // The name is the glyph's address in eight digits: glyph 1 is 00000008.
        EXPECT_EQ(cell->text(QAccessible::Name), q(hexText(static_cast<std::uint32_t>(8 * glyph), 8)));
        EXPECT_EQ(glyphs->indexOfChild(cell), glyph);
        EXPECT_EQ(cell->parent(), glyphs);
        // 8 pixels at 4 screen pixels each make 32; the gap line isn't part of the cell.
        EXPECT_EQ(cell->rect(), onScreen(QRect(shown.glyphX(glyph), shown.glyphY(glyph), 32, 32)));
        ASSERT_EQ(cell->childCount(), 64);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                // Pixels are numbered row by row, so column 2 of row 1 is child 10.
                QAccessibleInterface* pixel = cell->child(8 * y + x);
                ASSERT_NE(pixel, nullptr);
                const bool set = (bytes[static_cast<std::size_t>(8 * glyph + y)] >> (7 - x) & 1) != 0;
                EXPECT_EQ(pixel->role(), QAccessible::CheckBox);
                EXPECT_EQ(pixel->text(QAccessible::Name),
                          QStringLiteral("x %1, y %2, %3").arg(x).arg(y).arg(set ? "set" : "clear"));
                EXPECT_EQ(pixel->state().checked, set);
                EXPECT_EQ(pixel->rect(), onScreen(table().pixelRect(glyph, x, y)));
                EXPECT_EQ(cell->indexOfChild(pixel), 8 * y + x);
                EXPECT_EQ(pixel->parent(), cell);
            }
        }
    }
    // The index just past the last child yields null, for the table and for a cell.
    EXPECT_EQ(glyphs->child(glyphs->childCount()), nullptr);
    EXPECT_EQ(glyphs->child(0)->child(64), nullptr);
}

// Ten steps right must give ten focus events and end in glyph 1 at column 2, as 10 is 8 + 2.
TEST_F(GlyphTableAccessibility, TheCurrentPixelTakesTheFocusAndAFlipChangesItsState)
{
    key(Qt::Key_Right, 10);
    const auto focus = events.of(QAccessible::Focus);
    ASSERT_EQ(focus.size(), 10u);
    QAccessibleInterface* current = glyphTable()->child(1)->child(2);
    // Comparing pointers requires that asking twice for one pixel returns the same interface.
    EXPECT_EQ(focus.back().iface, current);
    EXPECT_TRUE(current->state().focused);
    const bool set = current->state().checked;
    events.clear();
    key(Qt::Key_Space);
    EXPECT_NE(current->state().checked, set);
    const auto states = events.of(QAccessible::StateChanged);
    // Exactly one event, so a flip isn't announced twice.
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0].iface, current);
    EXPECT_TRUE(states[0].changed.checked);
}

// An interface belongs to a place in the table, not to an address: moving the offset keeps it with
// new contents, while a new layout or file drops it.
TEST_F(GlyphTableAccessibility, PixelsFollowTheOffsetAndGoWithTheImageOrTheLayout)
{
    QAccessibleInterface* pixel = glyphTable()->child(0)->child(0);
    // Read after asking for the pixel, so that its making is already counted.
    const std::size_t before = made();
    ui().offsetBox->requestPosition(8);
    EXPECT_EQ(glyphTable()->child(0)->child(0), pixel);
    EXPECT_EQ(glyphTable()->child(0)->text(QAccessible::Name), "00000008");
    // At offset 8 the first pixel is the top bit of byte 8.
    EXPECT_EQ(pixel->state().checked, (image()[8] & 0x80) != 0);
    auto changes = events.of(QAccessible::TableModelChanged);
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back().modelChange, QAccessibleTableModelChangeEvent::DataChanged);
    EXPECT_EQ(made(), before);

    events.clear();
    enterLayout(preset(2));
    changes = events.of(QAccessible::TableModelChanged);
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back().modelChange, QAccessibleTableModelChangeEvent::ModelReset);
    // From here on the pointer taken above must not be used.
    EXPECT_EQ(made(), 0u);

    // Makes interfaces again, so that the count after loading shows they were dropped.
    glyphTable()->child(2)->child(5);
    events.clear();
    form->loadFile(q(fileWith(patternBytes(0x900, 3), "other.bin")));
    // The current pixel alone is made again, as it is told to have the focus.
    EXPECT_EQ(made(), 1u);
    EXPECT_EQ(events.of(QAccessible::Focus).size(), 1u);
}

// Interfaces cost time for each pixel, so wheel steps and painting must leave their number alone;
// the moves are still announced.
TEST_F(GlyphTableAccessibility, NothingIsMadeWhilePaintingOrOnAWheelStepUnlessAskedFor)
{
    const std::size_t before = made(); // the current pixel, which took the focus
    const QPointF middle = QRectF(table().rect()).center();
    // Five steps down come first, because the table starts at offset 0 and has nowhere to go up
    // from there.
    for (int step = 0; step < 10; ++step)
        turnWheel(&table(), middle, step < 5 ? -120 : 120);
    table().repaint();
    int moves = 0;
    for (const auto& change : events.of(QAccessible::TableModelChanged))
        moves += change.object == &table() ? 1 : 0;
    EXPECT_EQ(moves, 10);
    EXPECT_EQ(made(), before);
}

// The slider's range is the image's byte offsets, 0 to 0x7FF for 0x800 bytes, and its value
// follows the offset both ways.
TEST_F(GlyphTableAccessibility, TheOverviewIsASliderOverTheOffset)
{
    QAccessibleInterface* overview =
        QAccessible::queryAccessibleInterface(childNamed<OverviewStrip>(glyphs(), "overview"));
    EXPECT_EQ(overview->role(), QAccessible::Slider);
    EXPECT_EQ(overview->text(QAccessible::Name), "Overview");
    QAccessibleValueInterface* value = overview->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->minimumValue().toLongLong(), 0);
    EXPECT_EQ(value->maximumValue().toLongLong(), 0x7FF);
    EXPECT_EQ(value->currentValue().toLongLong(), 0);
    ui().offsetBox->requestPosition(0x40);
    EXPECT_EQ(value->currentValue().toLongLong(), 0x40);
    EXPECT_EQ(overview->text(QAccessible::Value), "00000040");
    EXPECT_FALSE(events.of(QAccessible::ValueChanged).empty());
    // Set, it jumps there by whole glyphs.
    value->setCurrentValue(0x83);
    EXPECT_EQ(form->editor().offset(), 0x80);
    EXPECT_EQ(value->currentValue().toLongLong(), 0x80);
}

} // namespace
