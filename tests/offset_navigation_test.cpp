/*
 * Moves the view through a loaded image by every route the window offers: the offset box with its
 * buttons, keys and typed text, the drop-down scale, and the wheel over many widgets. Each route
 * ends in the position of the offset box, which the grid then follows, so tests check the box, the
 * first offset shown, or both. Most start from a 1000-byte image, whose last offset is 1000 - 120
 * = 880, or 0x370. The exceptions cover the window before a load and its destruction.
 */
#include "base/conversions.h"
#include "tests/support/hex_spin_box_parts.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/qt_printers.h"
#include "tests/support/wheel_turn.h"
#include "widgets/hex_spin_box.h"
#include "widgets/scale_panel.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

#include <QScrollBar>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Qt reports 120 for one notch of an ordinary wheel. Negative values turn toward the user, which
// moves to higher offsets here.
constexpr int Notch = 120;

// The window with a 1000-byte image loaded: offsets 0 to 0x370.
class OffsetNavigation : public MainWindowTest {
protected:
    void SetUp() override
    {
        load(fileWith(patternBytes(1000)));
        // The numbers in the tests rest on this range. A failed assertion in SetUp keeps
        // GoogleTest from running the test body.
        ASSERT_EQ(offsetBox().max(), 0x370);
    }

    HexSpinBox& offsetBox() { return *ui().offsetBox; }
    SpinEditParts parts() { return SpinEditParts(offsetBox()); }
    QToolButton* button(const char* name) { return parts().button(name); }
    QLineEdit* editor() { return parts().editor(); }
    void elapse(const char* name) { parts().elapse(name); }

    void wheelOver(QWidget* widget, int delta) { turnWheel(widget, QRectF(widget->rect()).center(), delta); }
};

// The maximum 0x370 has three digits, so 8 is padded to "008". With the focus in the editor the
// bare "8" is shown, and the padding returns when the focus leaves.
TEST_F(OffsetNavigation, TheBoxShowsTheOffsetPaddedToTheMaximumAndUnpaddedWhileFocused)
{
    offsetBox().requestPosition(8);
    EXPECT_EQ(offsetBox().text(), "008");
    QTest::mouseClick(editor(), Qt::LeftButton);
    EXPECT_EQ(offsetBox().text(), "8");
    grid().setFocus();
    EXPECT_EQ(offsetBox().text(), "008");
    EXPECT_EQ(editor()->font().pixelSize(), 11);
}

TEST_F(OffsetNavigation, AClickOnUpShowsTheImageOneByteLater)
{
    EXPECT_FALSE(button("down")->isEnabled());
    QTest::mouseClick(button("up"), Qt::LeftButton);
    expectViewFrom(1);
    // Row 1's pixels now show the word of bytes 1 to 4, highest byte first.
    const auto bytes = image();
    for (int bit = 0; bit < 8; ++bit)
        EXPECT_EQ(grid().cellText(6 + bit, 1), QString::number((bytes[4] >> (7 - bit)) & 1)) << bit;
    EXPECT_TRUE(button("down")->isEnabled());

    offsetBox().requestPosition(0x370);
    EXPECT_FALSE(button("up")->isEnabled());
    // At the maximum the button is disabled, so the click must leave the view where it is.
    QTest::mouseClick(button("up"), Qt::LeftButton);
    expectViewFrom(0x370);
}

TEST_F(OffsetNavigation, HoldingUpOrTheUpKeyStepsByTwentyFourAndNoneOnRelease)
{
    // Two ways to hold, each called with true to press and false to let go, so one loop can put
    // both through the same sequence.
    const std::function<void(bool)> holds[] = {
        [&](bool down) {
            if (down)
                QTest::mousePress(button("up"), Qt::LeftButton);
            else
                QTest::mouseRelease(button("up"), Qt::LeftButton);
        },
        [&](bool down) {
            editor()->setFocus();
            if (down)
                QTest::keyPress(editor(), Qt::Key_Up);
            else
                QTest::keyRelease(editor(), Qt::Key_Up);
        },
    };
    for (const auto& hold : holds) {
        offsetBox().requestPosition(0);
        hold(true);
        // The press itself moves nothing. The delay and then the repeat add 24 bytes each, six
        // rows, and the release must not add the single step that a short click makes.
        expectViewFrom(0);
        elapse("holdDelay");
        expectViewFrom(24);
        elapse("holdRepeat");
        expectViewFrom(48);
        hold(false);
        expectViewFrom(48);
    }
}

TEST_F(OffsetNavigation, ATypedOffsetShowsWhenTheBoxIsLeft)
{
    QTest::mouseClick(editor(), Qt::LeftButton);
    editor()->selectAll();
    QTest::keyClicks(editor(), "3g7x0");
    // The editor drops "g" and "x" because they are no hexadecimal digits. The view stays at 0
    // until the focus leaves the box, which applies the typed value.
    EXPECT_EQ(offsetBox().text(), "370");
    expectViewFrom(0);
    grid().setFocus();
    expectViewFrom(0x370);
    // Row 30 lies 29 rows below the first: 0x370 + 29 * 4 = 996, or 0x3E4.
    EXPECT_EQ(grid().cellText(0, 30), "000003E4");
    EXPECT_FALSE(button("up")->isEnabled());
}

TEST_F(OffsetNavigation, TheScaleSweepsTheViewAcrossTheImage)
{
    QToolButton* drop = button("scale");
    QTest::mousePress(drop, Qt::LeftButton);
    ScalePanel* scale = parts().scale();
    ASSERT_TRUE(scale->isVisible());
    const QRect panel = scale->geometry();
    // The button received the press, so the moves go to it as well, with the global point on the
    // panel mapped into its coordinates.
    const auto sweepTo = [&](int x) { QTest::mouseMove(drop, drop->mapFromGlobal(QPoint(x, panel.center().y()))); };
    sweepTo(panel.right());
    expectViewFrom(0x370);
    sweepTo(panel.center().x());
    // Half of 880 is 440; the tolerance of 2 allows for a panel whose pixels do not match offsets
    // one to one. The view is then compared with the position really reached.
    EXPECT_NEAR(offsetBox().position(), 0x370 / 2, 2);
    expectViewFrom(static_cast<int>(offsetBox().position()));
    sweepTo(panel.left());
    expectViewFrom(0);
    QTest::mouseRelease(drop, Qt::LeftButton);
    EXPECT_FALSE(scale->isVisible());
}

// The wheel gives no control the focus: the favourites box would answer the
// next key with the conversion error.
TEST_F(OffsetNavigation, OneWheelStepMovesTwoRowsWhereverThePointerAndTheFocusAre)
{
    // Smaller than the grid, so that the grid shows both its scroll bars.
    form->resize(700, 300);
    // The new size has to be laid out before the scroll bars can be expected to show.
    QApplication::processEvents();
    QScrollBar* const bars[] = {grid().horizontalScrollBar(), grid().verticalScrollBar()};
    for (QScrollBar* bar : bars) {
        ASSERT_TRUE(bar->isVisible());
        // Moved off zero, so that scrolling in either direction would change the value and be
        // noticed at the end.
        bar->setValue(1);
    }
    QWidget* const focused[] = {ui().grid, ui().loadButton, ui().pixelModeBox, editor()};
    QWidget* const pointed[] = {cells(),        ui().saveAsButton, ui().readOnlyBox, editor(),
                                button("up"),   ui().viewPanel,    ui().offsetLabel, ui().favouritesBox,
                                ui().statusBar, bars[0],           bars[1]};
    for (QWidget* focus : focused) {
        for (QWidget* pointer : pointed) {
            const char* names[] = {focus->metaObject()->className(), pointer->metaObject()->className()};
            offsetBox().requestPosition(0x100);
            focus->setFocus();
            wheelOver(pointer, -Notch);
            // Two rows of four bytes make a step of 8. Turning back must return to 0x100, and the
            // focus must stay put for each pairing of focused and pointed widget.
            EXPECT_EQ(offsetBox().position(), 0x108) << names[0] << " " << names[1];
            wheelOver(pointer, Notch);
            EXPECT_EQ(offsetBox().position(), 0x100) << names[0] << " " << names[1];
            EXPECT_EQ(QApplication::focusWidget(), focus) << names[0] << " " << names[1];
        }
    }
    expectViewFrom(0x100);
    for (QScrollBar* bar : bars)
        EXPECT_EQ(bar->value(), 1) << "the wheel scrolled the grid";
}

TEST_F(OffsetNavigation, TheWheelLeavesTheCurrentCellAndTheFavouritesAlone)
{
    ui().favouritesBox->addItems({"00000000: a", "00000010: b"});
    ui().favouritesBox->setCurrentIndex(0);
    press(20, 3);
    offsetBox().requestPosition(0x100);
    wheelOver(cells(), -Notch);
    // A combo box normally steps to its next item on this turn, from index 0 to 1. Here it moves
    // the offset instead, so the two turns add up to 0x110.
    wheelOver(ui().favouritesBox, -Notch);
    EXPECT_EQ(offsetBox().position(), 0x110);
    EXPECT_EQ(grid().currentRow(), 3);
    EXPECT_EQ(ui().favouritesBox->currentIndex(), 0);
}

TEST_F(OffsetNavigation, TheWheelStopsAtBothEndsWithoutARefresh)
{
    // Four short of the end, so a full step of 8 would reach 884 and has to stop at 880. From
    // there a further turn must not even refresh the view.
    offsetBox().requestPosition(876);
    wheelOver(cells(), -Notch);
    expectViewFrom(880);
    markView();
    wheelOver(cells(), -Notch);
    EXPECT_FALSE(refreshed());
    EXPECT_EQ(offsetBox().position(), 880);

    offsetBox().requestPosition(0);
    markView();
    wheelOver(cells(), Notch);
    wheelOver(ui().loadButton, Notch);
    EXPECT_FALSE(refreshed());
    EXPECT_EQ(offsetBox().position(), 0);
}

TEST_F(OffsetNavigation, PartsOfANotchAddUpToOneStep)
{
    struct Case {
        const char* what;
        std::vector<int> deltas;
        // The expected change of the offset, opposite in sign to the wheel: three times -40 make
        // one notch toward the user and move 8 forward.
        double moved;
    };
    const Case cases[] = {
        {"three thirds toward the user", {-40, -40, -40}, 8},
        {"a half there and back", {60, -60}, 0},
        {"two notches at once", {-240}, 16},
        {"one and a half notches away", {180, 60}, -16},
    };
    // Each case adds up to whole notches, so that no rest carries over.
    for (QWidget* pointer : {cells(), static_cast<QWidget*>(ui().loadButton)}) {
        for (const auto& c : cases) {
            offsetBox().requestPosition(0x100);
            for (int delta : c.deltas)
                wheelOver(pointer, delta);
            EXPECT_EQ(offsetBox().position(), 0x100 + c.moved) << c.what;
        }
    }
}

// The sanitizers watch that nothing reaches the half taken down window.
TEST_F(OffsetNavigation, ClosingTheWindowWithATypedOffsetIsSafe)
{
    // The editor is left focused with text not yet applied. Losing the focus normally applies it,
    // which must do no harm while the window is being destroyed.
    QTest::mouseClick(editor(), Qt::LeftButton);
    QTest::keyClicks(editor(), "20");
    form.reset();
}

TEST_F(MainWindowTest, BeforeAnyLoadTheWheelMovesOnlyTheOffset)
{
    const auto empty = dataTexts();
    for (int step = 0; step < 3; ++step)
        turnWheel(cells(), QRectF(cells()->rect()).center(), -Notch);
    // Before a load the box reaches no further than 1, so three notches that would move 24 stop
    // there, and the cells stay empty.
    EXPECT_EQ(ui().offsetBox->position(), 1);
    EXPECT_EQ(dataTexts(), empty);
    EXPECT_EQ(dataTexts(), std::vector<QString>(30 * 41));
}

} // namespace
