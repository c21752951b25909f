/*
 * Checks a hexadecimal spin box by sending it key, mouse and focus events and comparing what it
 * asks for and what it shows. A request travels from the box's signal to an owner that accepts or
 * refuses it; an accepted position is recorded and shown back in the box. Moves made on the owner
 * directly are shown too but not recorded, so the record holds just the box's own doing. Hold
 * timers are elapsed by name rather than waited for. Tests that loop over cases reuse one box, so
 * each round first resets range, position and record.
 */
#include "app/window_layout.h"
#include "navigation/offset_range.h"
#include "tests/support/held_key.h"
#include "tests/support/hex_spin_box_parts.h"
#include "tests/support/qt_printers.h"
#include "widgets/hex_spin_box.h"
#include "widgets/scale_panel.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The spin edit in a window beside a button that can take the focus from it.
// It shows a position that an owner holds, as the main window shows the
// editor's offset: the owner takes what the box asks for by the offset's rules
// and shows it, and every position it took from the box is recorded.
class SpinEdit : public testing::Test {
protected:
    // The focus ends on the neighbouring button, so a test begins with the box unfocused and its
    // text padded. A test that needs the focus has to move it there itself.
    SpinEdit()
    {
        window.resize(300, 100);
        edit->setGeometry(controlPlace(MainWindowLayout::Controls, "offsetBox").place);
        other->setGeometry(150, 14, 60, 20);
        QObject::connect(edit, &HexSpinBox::positionRequested, [this](double position) {
            // A request that changes nothing for the owner leaves no record. What is recorded is
            // the owner's position afterwards, not the requested one, so expectations see the
            // result of the owner's rules.
            if (owner.setPosition(position)) {
                seen.push_back(owner.position());
                show();
            }
        });
        show();
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        other->setFocus();
    }

    QToolButton* button(const char* name) { return parts.button(name); }
    QToolButton* up() { return button("up"); }
    QToolButton* down() { return button("down"); }
    QLineEdit* editor() { return parts.editor(); }
    ScalePanel* scale() { return parts.scale(); }
    QTimer* timer(const char* name) { return parts.timer(name); }
    void elapse(const char* name) { parts.elapse(name); }

    // The range goes along with the position because the box needs it for the padding width and
    // for which buttons are enabled.
    void show() { edit->showPosition(owner.position(), owner.min(), owner.max()); }
    void setMax(double max)
    {
        owner.setMax(max);
        show();
    }
    // A move the box did not ask for, such as the wheel's.
    void moveOwner(double position)
    {
        if (owner.setPosition(position))
            show();
    }

    // The maximum is set first so that the position is judged against the new range, not the one a
    // previous round left. Clearing comes last, so a test sees only what happens after the setup.
    // The focus stays where it was.
    void startAt(double max, double position)
    {
        setMax(max);
        moveOwner(position);
        seen.clear();
    }

    // Selecting everything first makes the typed text replace the old. With an empty text no key
    // is sent, and the old text stays there, selected.
    void type(const QString& text)
    {
        editor()->setFocus();
        editor()->selectAll();
        QTest::keyClicks(editor(), text);
    }

    // The order of these members matters. The window must exist before the two children built on
    // it, and the box before the parts that refer to it. The window owns both children and deletes
    // them, so nothing else may. Destruction runs backwards, so the owner and the record outlive
    // the widgets whose signal handler uses them.
    OffsetRange owner;
    std::vector<double> seen;
    QWidget window;
    HexSpinBox* edit = new HexSpinBox(&window);
    QPushButton* other = new QPushButton(&window);
    SpinEditParts parts{*edit};
};

using Seen = std::vector<double>;

TEST_F(SpinEdit, ShowsThePositionInHexPaddedToTheWidthOfTheLargestValue)
{
    struct Case {
        double max, position;
        const char* text;
    };
    // The digits of the maximum set the width: 0x370 has three, so 8 shows as 008, and 0x7FFFFF06
    // has eight. A maximum of 0 still gives one digit.
    const Case cases[] = {
        {1, 0, "0"}, {1, 1, "1"}, {0x370, 8, "008"}, {0x370, 0x370, "370"}, {0, 0, "0"}, {0x7FFFFF06, 0xAB, "000000AB"},
    };
    for (const auto& c : cases) {
        startAt(c.max, c.position);
        EXPECT_EQ(edit->text(), c.text) << c.max << " " << c.position;
    }
}

TEST_F(SpinEdit, DropsTheLeadingZerosWhileItHasTheFocus)
{
    startAt(0x370, 8);
    // The box was created before the button, so Tab from the button wraps round to the box.
    // Arriving by Tab also selects the text, which the check on the selection relies on.
    QTest::keyClick(other, Qt::Key_Tab);
    ASSERT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->text(), "8");
    EXPECT_EQ(editor()->selectedText(), "8");
    moveOwner(0x1A);
    EXPECT_EQ(edit->text(), "1A");
    other->setFocus();
    EXPECT_EQ(edit->text(), "01A");
}

// Lowering the maximum from 0x370 to 0x20 moves 0x300 down to 0x20 inside the owner. The box has
// to show that without asking for it, or the move would be recorded as its own.
TEST_F(SpinEdit, ShowsAPositionThatANewMaximumPulledInWithoutAChangeEvent)
{
    startAt(0x370, 0x300);
    setMax(0x20);
    EXPECT_EQ(edit->text(), "20");
    EXPECT_EQ(seen, Seen{});
    EXPECT_FALSE(up()->isEnabled());
}

// Runs on the owner's initial range without a setup call: position 0 with a maximum of 1, so a
// single step goes from one end to the other.
TEST_F(SpinEdit, EnablesEachButtonOnlyWhileItsWayIsOpen)
{
    EXPECT_FALSE(down()->isEnabled());
    EXPECT_TRUE(up()->isEnabled());
    QTest::mouseClick(up(), Qt::LeftButton);
    EXPECT_EQ(seen, Seen{1});
    EXPECT_FALSE(up()->isEnabled());
    EXPECT_TRUE(down()->isEnabled());

    // The button is disabled by now, so this click must leave the record as it was.
    QTest::mouseClick(up(), Qt::LeftButton);
    EXPECT_EQ(seen, Seen{1});
    QTest::mouseClick(down(), Qt::LeftButton);
    EXPECT_EQ(seen, (Seen{1, 0}));
    EXPECT_FALSE(down()->isEnabled());
}

// The press alone does nothing yet, since it may still turn into a hold; the release before the
// delay has run out decides for a single step.
TEST_F(SpinEdit, AShortPressStepsByOneOnRelease)
{
    startAt(0x370, 0x10);
    QTest::mousePress(up(), Qt::LeftButton);
    EXPECT_EQ(seen, Seen{});
    QTest::mouseRelease(up(), Qt::LeftButton);
    EXPECT_EQ(seen, Seen{0x11});
    QTest::mousePress(down(), Qt::LeftButton);
    QTest::mouseRelease(down(), Qt::LeftButton);
    EXPECT_EQ(seen, (Seen{0x11, 0x10}));
    EXPECT_FALSE(timer("holdDelay")->isActive());
}

TEST_F(SpinEdit, APressLetGoOffTheButtonTakesNoStep)
{
    // The release lies outside the button both times. In one round a move announces it; in the
    // other only the release's own position tells that the pointer has left.
    for (bool slidOff : {true, false}) {
        startAt(0x370, 0x10);
        QTest::mousePress(up(), Qt::LeftButton);
        if (slidOff)
            QTest::mouseMove(up(), QPoint(-40, -40));
        QTest::mouseRelease(up(), Qt::LeftButton, {}, QPoint(-40, -40));
        EXPECT_EQ(seen, Seen{}) << slidOff;
        EXPECT_FALSE(timer("holdDelay")->isActive()) << slidOff;
    }
}

TEST_F(SpinEdit, HoldingAButtonStepsByTwentyFourAfterTheDelayThenAtEveryRepeat)
{
    struct Case {
        const char* button;
        double start;
        Seen steps;
    };
    // The large step is 24, which is 0x18: down from 0x100 that gives 0xE8, 0xD0 and 0xB8. The
    // release after a hold must not add a single step to these.
    const Case cases[] = {
        {"up", 0, {24, 48, 72}},
        {"down", 0x100, {0xE8, 0xD0, 0xB8}},
    };
    for (const auto& c : cases) {
        startAt(0x370, c.start);
        QTest::mousePress(button(c.button), Qt::LeftButton);
        EXPECT_EQ(timer("holdDelay")->interval(), 800);
        EXPECT_FALSE(timer("holdRepeat")->isActive());
        elapse("holdDelay");
        EXPECT_EQ(seen, Seen{c.steps[0]});
        EXPECT_FALSE(timer("holdDelay")->isActive());
        EXPECT_EQ(timer("holdRepeat")->interval(), 100);
        elapse("holdRepeat");
        elapse("holdRepeat");
        QTest::mouseRelease(button(c.button), Qt::LeftButton);
        EXPECT_EQ(seen, c.steps) << c.button;
        EXPECT_FALSE(timer("holdRepeat")->isActive());
    }
}

TEST_F(SpinEdit, AHeldButtonLetsGoWhenItsEndIsReached)
{
    struct Case {
        double max, start;
        int repeats;
        Seen steps;
    };
    // A large step is cut at the maximum: 0x10 goes to 0x28 and then to 0x30 instead of 0x40. In
    // the second case 24 lands exactly on 0x18, in the third 0x28 is cut to 0x20.
    const Case cases[] = {
        {0x30, 0x10, 1, {0x28, 0x30}}, // at a repeat
        {0x18, 0, 0, {0x18}},          // at the first large step
        {0x20, 0x10, 0, {0x20}},       // part of a large step
    };
    for (const auto& c : cases) {
        startAt(c.max, c.start);
        QTest::mousePress(up(), Qt::LeftButton);
        elapse("holdDelay");
        for (int repeat = 0; repeat < c.repeats; ++repeat)
            elapse("holdRepeat");
        EXPECT_EQ(seen, c.steps) << c.max;
        EXPECT_FALSE(up()->isEnabled()) << c.max;
        EXPECT_FALSE(timer("holdRepeat")->isActive()) << c.max;
        // The hold has already ended, so the late release must not count as a short press.
        QTest::mouseRelease(up(), Qt::LeftButton);
        EXPECT_EQ(seen, c.steps) << c.max;
    }
}

// The press first takes the typed value, which puts the position at the end the button points to.
// No way is left to step, so no hold may begin and the record has one entry.
TEST_F(SpinEdit, ATypedEndThenAClickTowardItHoldsNothing)
{
    struct Case {
        const char* typed;
        const char* button;
        double reached;
    };
    for (const auto& c : {Case{"370", "up", 0x370}, Case{"0", "down", 0}}) {
        startAt(0x370, 8);
        type(c.typed);
        QTest::mouseClick(button(c.button), Qt::LeftButton);
        EXPECT_EQ(seen, Seen{c.reached}) << c.button;
        EXPECT_FALSE(timer("holdDelay")->isActive()) << c.button;
        EXPECT_FALSE(timer("holdRepeat")->isActive()) << c.button;
    }
}

TEST_F(SpinEdit, TheArrowKeysStepLikeTheButtons)
{
    startAt(0x370, 0x100);
    editor()->setFocus();
    QTest::keyClick(editor(), Qt::Key_Up);
    QTest::keyClick(editor(), Qt::Key_Down);
    QTest::keyClick(editor(), Qt::Key_Down);
    EXPECT_EQ(seen, (Seen{0x101, 0x100, 0xFF}));

    seen.clear();
    sendKey(editor(), QEvent::KeyPress, Qt::Key_Up, false);
    EXPECT_EQ(seen, Seen{});
    // The keyboard's own repeats must not step; the pace of a held key comes from the same timers
    // as a held button. From 0xFF the two large steps give 0x117 and 0x12F.
    for (int repeat = 0; repeat < 3; ++repeat)
        repeatKey(editor(), Qt::Key_Up);
    EXPECT_EQ(seen, Seen{});
    elapse("holdDelay");
    elapse("holdRepeat");
    sendKey(editor(), QEvent::KeyRelease, Qt::Key_Up, false);
    EXPECT_EQ(seen, (Seen{0x117, 0x12F}));
    EXPECT_FALSE(timer("holdRepeat")->isActive());
}

TEST_F(SpinEdit, OnlyTheKeyThatBeganAHoldEndsIt)
{
    startAt(0x370, 0x100);
    editor()->setFocus();
    sendKey(editor(), QEvent::KeyPress, Qt::Key_Up, false);
    // Down takes over the hold from Up, so Up's release means nothing any more. Down's release
    // makes the one short step, from 0x100 to 0xFF, and a second release finds no hold to end.
    sendKey(editor(), QEvent::KeyPress, Qt::Key_Down, false);
    sendKey(editor(), QEvent::KeyRelease, Qt::Key_Up, false);
    EXPECT_EQ(seen, Seen{});
    EXPECT_TRUE(timer("holdDelay")->isActive());
    sendKey(editor(), QEvent::KeyRelease, Qt::Key_Down, false);
    EXPECT_EQ(seen, Seen{0xFF});
    sendKey(editor(), QEvent::KeyRelease, Qt::Key_Down, false);
    EXPECT_EQ(seen, Seen{0xFF});
}

TEST_F(SpinEdit, AKeyHeldWhenTheFocusLeavesStopsRepeating)
{
    startAt(0x370, 0x100);
    editor()->setFocus();
    sendKey(editor(), QEvent::KeyPress, Qt::Key_Down, false);
    elapse("holdDelay");
    // The key's release would now go to the other widget, so without stopping here the repeat
    // would run on with nothing to end it.
    other->setFocus();
    EXPECT_FALSE(timer("holdRepeat")->isActive());
    EXPECT_EQ(seen, Seen{0xE8});
}

TEST_F(SpinEdit, ATypedValueTakesEffectWhenTheBoxIsLeft)
{
    startAt(0x370, 8);
    type("1a");
    // Typing neither moves the position nor rewrites the text; the lower case stays until the
    // value is taken.
    EXPECT_EQ(seen, Seen{});
    EXPECT_EQ(edit->text(), "1a");
    other->setFocus();
    EXPECT_EQ(seen, Seen{0x1A});
    EXPECT_EQ(edit->text(), "01A");
}

// Leaving the box shows the result padded; Enter keeps the focus, so unpadded.
TEST_F(SpinEdit, ATypedValueIsTakenClampedOrRestoredOnLeavingOrEnter)
{
    struct Case {
        const char* typed;
        Seen changes;
        const char* shownLeft;
        const char* shownEntered;
    };
    const Case cases[] = {
        {"20", {0x20}, "020", "20"}, {"FFFFFFFF", {0x370}, "370", "370"}, // beyond the maximum: the maximum
        {"8", {}, "008", "8"},                                            // the position it has: no change
        {"", {}, "008", "8"},                                             // nothing typed: the position again
        {"0008", {}, "008", "8"},
    };
    for (bool enter : {false, true}) {
        for (const auto& c : cases) {
            startAt(0x370, 8);
            type(c.typed);
            // Typing an empty string sends no keys, so the selected text has to be deleted to
            // leave the box really empty.
            if (!*c.typed)
                QTest::keyClick(editor(), Qt::Key_Delete);
            if (enter)
                QTest::keyClick(editor(), Qt::Key_Return);
            else
                other->setFocus();
            EXPECT_EQ(seen, c.changes) << c.typed << " " << enter;
            EXPECT_EQ(edit->text(), enter ? c.shownEntered : c.shownLeft) << c.typed << " " << enter;
        }
    }
}

// Losing the active window or opening a popup also takes the focus from the editor, but must not
// count as leaving the box. Only the move to another widget at the end takes the value.
TEST_F(SpinEdit, KeepsATypedValueWhileAnotherWindowOrAMenuIsActive)
{
    startAt(0x370, 8);
    type("20");
    QWidget another;
    another.show();
    another.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&another));
    EXPECT_EQ(seen, Seen{});
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->text(), "20");

    QMenu menu; // as the box's own menu, with Paste, would open
    menu.addAction("Paste");
    menu.popup(edit->mapToGlobal(QPoint(0, 0)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    // Makes sure the menu really was the active popup, as the checks after it would otherwise
    // prove nothing.
    EXPECT_EQ(QApplication::activePopupWidget(), &menu);
    menu.close();
    EXPECT_EQ(seen, Seen{});
    EXPECT_EQ(edit->text(), "20");

    other->setFocus();
    EXPECT_EQ(seen, Seen{0x20});
}

// The counterpart of the test above: with nothing typed there is no input to lose, so the text may
// go back to its padded form.
TEST_F(SpinEdit, PadsTheTextWhileAnotherWindowIsActiveUnlessAValueIsTyped)
{
    startAt(0x370, 8);
    editor()->setFocus();
    EXPECT_EQ(edit->text(), "8");
    QWidget another;
    another.show();
    another.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&another));
    EXPECT_EQ(edit->text(), "008");
}

TEST_F(SpinEdit, TakesOnlyHexadecimalDigitsUpToEight)
{
    startAt(0x370, 8);
    // Of these keys 1, F and 1 to 6 fill the eight places; the other signs are refused and 7, 8
    // and 9 find no room. The result is far above the maximum, which is not applied while typing.
    type("g-x 1.F+z123456789");
    EXPECT_EQ(edit->text(), "1F123456");
    QTest::keyClick(editor(), Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), "1F12345");
}

TEST_F(SpinEdit, EveryStepTakesTheTypedValueFirst)
{
    struct Case {
        const char* what;
        std::function<void()> step;
        Seen changes;
    };
    // Each step must start from the typed 0x30, not from the old 8, hence 0x31 and 0x2F. Opening
    // the scale moves nothing itself, so there the typed value is the only change.
    const Case cases[] = {
        {"up button", [&] { QTest::mouseClick(up(), Qt::LeftButton); }, {0x30, 0x31}},
        {"Down key", [&] { QTest::keyClick(editor(), Qt::Key_Down); }, {0x30, 0x2F}},
        {"scale", [&] { QTest::mousePress(button("scale"), Qt::LeftButton); }, {0x30}},
    };
    for (const auto& c : cases) {
        startAt(0x370, 8);
        type("30");
        c.step();
        EXPECT_EQ(seen, c.changes) << c.what;
        // Closes the scale that the last case opened, so no button stays pressed when the test
        // ends.
        QTest::mouseRelease(button("scale"), Qt::LeftButton);
    }
}

TEST_F(SpinEdit, AButtonPressGivesTheBoxTheFocus)
{
    startAt(0x370, 8);
    QTest::mouseClick(up(), Qt::LeftButton);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->text(), "9");
}

TEST_F(SpinEdit, TheDropDownScaleMapsThePointerOntoTheRange)
{
    startAt(0x370, 0x100);
    QToolButton* drop = button("scale");
    EXPECT_FALSE(scale()->isVisible());
    QTest::mousePress(drop, Qt::LeftButton);
    ASSERT_TRUE(scale()->isVisible());
    EXPECT_EQ(seen, Seen{});
    EXPECT_EQ(scale()->value(), 0x100);
    EXPECT_EQ(scale()->width(), 620);
    EXPECT_EQ(scale()->geometry().topLeft(), edit->mapToGlobal(QPoint(0, edit->height())));

    const QRect panel = scale()->geometry();
    // The pressed button keeps receiving the mouse while it is down, so the moves go to it and not
    // to the panel, with the panel's screen coordinates mapped into the button's.
    const auto sweepTo = [&](int globalX) {
        const QPoint at = drop->mapFromGlobal(QPoint(globalX, panel.center().y()));
        QTest::mouseMove(drop, at);
        return edit->position();
    };
    EXPECT_EQ(sweepTo(panel.left()), 0);
    EXPECT_EQ(sweepTo(panel.right()), 0x370);
    // The panel has 620 pixels for 0x370, or 880, so one pixel spans more than one position and
    // the middle can't be hit exactly.
    EXPECT_NEAR(sweepTo(panel.center().x()), 0x370 / 2, 2);
    EXPECT_EQ(sweepTo(panel.left() - 100), 0);
    EXPECT_EQ(sweepTo(panel.right() + 100), 0x370);
    EXPECT_EQ(scale()->value(), 0x370);
    // Five sweeps, each to a position other than the one before, make five changes; opening the
    // panel added none.
    EXPECT_EQ(seen.size(), 5u);

    // The release lies at the panel's left end, yet the position stays at the right one: letting
    // go closes the scale and chooses nothing.
    QTest::mouseRelease(drop, Qt::LeftButton, {}, drop->mapFromGlobal(QPoint(panel.left(), panel.center().y())));
    EXPECT_FALSE(scale()->isVisible());
    EXPECT_EQ(edit->position(), 0x370);
}

TEST_F(SpinEdit, TheScaleFollowsOtherMovesAndGoesWithTheFocus)
{
    startAt(0x370, 0x100);
    QTest::mousePress(button("scale"), Qt::LeftButton);
    moveOwner(8); // as the wheel does
    EXPECT_EQ(scale()->value(), 8);
    // The mouse button is still down here, so it is the loss of the focus, not a release, that
    // hides the panel.
    other->setFocus();
    EXPECT_FALSE(scale()->isVisible());
    QTest::mouseRelease(button("scale"), Qt::LeftButton);
}

TEST_F(SpinEdit, TheScaleStaysOnTheScreen)
{
    const QRect room = window.screen()->availableGeometry();
    // Leaves about 150 pixels to the right of the window's corner and 60 below it, far too little
    // for the panel's usual place under the box, so it has to shift.
    window.move(room.right() - 150, room.bottom() - 60);
    QTest::mousePress(button("scale"), Qt::LeftButton);
    EXPECT_TRUE(room.contains(scale()->geometry())) << scale()->geometry().x() << "," << scale()->geometry().y();
    QTest::mouseRelease(button("scale"), Qt::LeftButton);
}

TEST_F(SpinEdit, TheScaleSweepsEveryValueOfASmallRange)
{
    startAt(4, 0);
    QToolButton* drop = button("scale");
    QTest::mousePress(drop, Qt::LeftButton);
    const QRect panel = scale()->geometry();
    Seen reached;
    // Visits every pixel column and notes the position only when it differs from the last one
    // noted. A skipped value or a step back would therefore show in the list. The box is read
    // directly because the record would lack the starting 0, which is no change.
    for (int x = panel.left(); x <= panel.right(); ++x) {
        QTest::mouseMove(drop, drop->mapFromGlobal(QPoint(x, panel.center().y())));
        if (reached.empty() || reached.back() != edit->position())
            reached.push_back(edit->position());
    }
    QTest::mouseRelease(drop, Qt::LeftButton);
    EXPECT_EQ(reached, (Seen{0, 1, 2, 3, 4}));
}

} // namespace
