// The standard keys of Load and Save As, and Space on the grid, pressed on
// whatever control has the focus, as the keyboard does.
#include "tests/support/main_window_fixture.h"
#include "tests/support/name_dialog.h"
#include "tests/support/qt_printers.h"

#include <QKeySequence>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The key Linux desktops give Save As.
const QKeySequence SaveAsKeys(Qt::CTRL | Qt::SHIFT | Qt::Key_S);

// Gives the tests a list of controls to put the focus on and a way to press keys there. A dialog's
// answer is queued before the key that opens it, because the answer has to be waiting when the
// dialog comes up.
class Keys : public MainWindowTest {
protected:
    // The focus widget is looked up at each press, so keys pressed from within a dialog's answer
    // go to whatever has the focus then, not to the control focused before.
    static void pressKeys(const QKeySequence& keys) { QTest::keySequence(QApplication::focusWidget(), keys); }

    struct Control {
        const char* what;
        // Called at each use rather than stored as a pointer; the lambdas refer to the fixture and
        // must not outlive it.
        std::function<QWidget*()> widget;
    };
    // Each name begins with "the ", four characters that the Save As test cuts off to make a file
    // name.
    std::vector<Control> controls()
    {
        return {
            {"the black and white box", [&] { return ui().pixelModeBox; }},
            {"the offset box", [&] { return ui().offsetBox; }},
            {"the favourites box", [&] { return ui().favouritesBox; }},
            {"the Add button", [&] { return ui().addButton; }},
            {"the Load button", [&] { return ui().loadButton; }},
            {"the grid", [&] { return ui().grid; }},
        };
    }

    void focus(const Control& control)
    {
        control.widget()->setFocus(Qt::TabFocusReason);
        // A control that refuses the focus would leave the keys going to another one, and the test
        // would pass without trying this one.
        ASSERT_TRUE(control.widget()->hasFocus()) << control.what;
    }
};

TEST_F(Keys, OpenIsLoadWhereverTheFocusIs)
{
    load(fileWith(patternBytes(200, 1))); // so the grid can take the focus
    unsigned seed = 1;
    for (const Control& control : controls()) {
        focus(control);
        // A new seed for each control, 2 to 7, gives each file its own bytes and name, so a key
        // that loads nothing leaves the previous image and fails the comparison.
        const auto bytes = patternBytes(400, ++seed);
        answers.then(fileDialog("Open file ...", chooseFile(q(fileWith(bytes, std::to_string(seed) + ".bin")))));
        pressKeys(QKeySequence::Open);
        activateAgain();
        EXPECT_EQ(image(), bytes) << control.what;
        expectViewFrom(0);
    }
}

TEST_F(Keys, SaveAsWritesWhereverTheFocusIs)
{
    const auto bytes = patternBytes(400);
    load(fileWith(bytes));
    for (const Control& control : controls()) {
        focus(control);
        // Each control saves to a file of its own, "the grid" to "grid.auc", so a file written for
        // an earlier control cannot pass for this one.
        const std::string target = folder.path(std::string(control.what).substr(4) + ".auc");
        answers.then(fileDialog("Save file ...", chooseFile(q(target))));
        pressKeys(SaveAsKeys);
        activateAgain();
        EXPECT_EQ(readFile(target), bytes) << control.what;
    }
}

// Presses both keys from inside the answers to three dialogs in turn: the file dialog, the name
// dialog and the message about a file that cannot be opened.
TEST_F(Keys, TheFileKeysDoNothingWhileADialogIsUp)
{
    const auto bytes = patternBytes(400);
    const std::string path = fileWith(bytes);
    // A dialog the keys opened would show over these and find no answer.
    answers.then(fileDialog("Open file ...", [&](QWidget* dialog) {
        pressKeys(QKeySequence::Open);
        pressKeys(SaveAsKeys);
        chooseFile(q(path))(dialog);
    }));
    QTest::mouseClick(ui().loadButton, Qt::LeftButton);
    activateAgain();
    EXPECT_EQ(image(), bytes);

    answers.then(nameDialog([&](const NameDialogControls& dialog) {
        pressKeys(QKeySequence::Open);
        pressKeys(SaveAsKeys);
        QTest::mouseClick(dialog.cancelButton, Qt::LeftButton);
    }));
    QTest::mouseClick(ui().addButton, Qt::LeftButton);
    activateAgain();

    ShownMessage shown;
    // Two answers are queued for one click: the first chooses a file that does not exist, the
    // second meets the message box that follows.
    answers.then(fileDialog("Open file ...", chooseFile(q(folder.path("gone.bin"))))).then([&](QWidget* box) {
        pressKeys(QKeySequence::Open);
        pressKeys(SaveAsKeys);
        pressOk(shown)(box);
    });
    QTest::mouseClick(ui().loadButton, Qt::LeftButton);
    activateAgain();
    expectFileMessage(shown, "Błąd otwarcia pliku!", false);
    EXPECT_EQ(image(), bytes);
    // The one entry is the image written at the start; "gone.bin" was never made, and a Save As
    // that got through would add another.
    EXPECT_EQ(folder.entries().size(), 1U) << "something was saved";
}

// A zero-filled image from offset 0, read only mode off, with the grid's
// current cell on column 20 of row 3, which shows bit 2 of byte 0x0A, and the
// focus on the grid.
class SpaceOnTheGrid : public Keys {
protected:
    void SetUp() override
    {
        load(fileWith(std::vector<std::uint8_t>(0x200)));
        // This must come before the press, which sets the bit the tests start from: 0x04 in byte
        // 0x0A.
        leaveReadOnlyMode();
        press(20, 3);
        ASSERT_EQ(image(), withByte(0x0A, 0x04));
        ASSERT_TRUE(grid().hasFocus());
    }

    static std::vector<std::uint8_t> withByte(std::size_t index, std::uint8_t value)
    {
        std::vector<std::uint8_t> bytes(0x200);
        bytes[index] = value;
        return bytes;
    }

    static void space() { pressKeys(QKeySequence(Qt::Key_Space)); }
};

TEST_F(SpaceOnTheGrid, FlipsTheCurrentPixelAsALeftClickDoes)
{
    space();
    EXPECT_EQ(image(), withByte(0x0A, 0x00));
    EXPECT_EQ(grid().cellText(20, 3), "0");
    EXPECT_EQ(grid().cellText(3, 3), "00");
    // A second flip brings back the starting value, which shows that Space toggles the bit rather
    // than clearing it.
    space();
    EXPECT_EQ(image(), withByte(0x0A, 0x04));
    EXPECT_EQ(grid().cellText(20, 3), "1");
    EXPECT_EQ(grid().cellText(3, 3), "04");

    // The current cell is what the arrow keys make it.
    QTest::keyClick(&grid(), Qt::Key_Right);
    QTest::keyClick(&grid(), Qt::Key_Down);
    // One column right is the next lower bit, and one row down is four bytes on, so from bit 2 of
    // byte 0x0A the cell moves to bit 1 of byte 0x0E, value 0x02.
    space();
    EXPECT_EQ(image()[0x0E], 0x02);
    EXPECT_EQ(grid().cellText(21, 4), "1");
}

TEST_F(SpaceOnTheGrid, FlipsNothingWhereAClickFlipsNothing)
{
    const auto before = image();
    const auto texts = dataTexts();
    // A hexadecimal cell and a separator are no pixels.
    QTest::keyClick(&grid(), Qt::Key_Home);
    space();
    for (int step = 0; step < 13; ++step)
        QTest::keyClick(&grid(), Qt::Key_Right);
    // Home goes to column 1, so thirteen steps reach the separator at 14, and six more below reach
    // the pixel at 20.
    ASSERT_EQ(grid().currentCol(), 14);
    space();
    EXPECT_EQ(image(), before);
    EXPECT_EQ(dataTexts(), texts);

    // Read only mode keeps every pixel as it is.
    for (int step = 0; step < 6; ++step)
        QTest::keyClick(&grid(), Qt::Key_Right);
    ASSERT_EQ(grid().currentCol(), 20);
    // Set from code rather than by a click, so that the focus stays on the grid and Space still
    // goes there. The cell is the one that flips when the mode is off.
    ui().readOnlyBox->setChecked(true);
    ASSERT_TRUE(grid().hasFocus());
    space();
    EXPECT_EQ(image(), before);
    EXPECT_EQ(dataTexts(), texts);
}

TEST_F(SpaceOnTheGrid, HeldDownFlipsOnce)
{
    // The last argument marks a repeat: one real press, then three repeats, then the release.
    // Flipping on all four presses would end at 0x04 again, while a single flip leaves 0x00.
    QTest::simulateEvent(&grid(), true, Qt::Key_Space, {}, " ", false);
    for (int repeat = 0; repeat < 3; ++repeat)
        QTest::simulateEvent(&grid(), true, Qt::Key_Space, {}, " ", true);
    QTest::simulateEvent(&grid(), false, Qt::Key_Space, {}, " ", false);
    EXPECT_EQ(image(), withByte(0x0A, 0x00));
}

TEST_F(Keys, SpaceOnTheOtherControlsDoesWhatItDidBefore)
{
    load(fileWith(std::vector<std::uint8_t>(0x200)));
    leaveReadOnlyMode();
    const auto blank = image();
    const auto space = [] { pressKeys(QKeySequence(Qt::Key_Space)); };

    ui().pixelModeBox->setFocus(Qt::TabFocusReason);
    space();
    EXPECT_FALSE(ui().pixelModeBox->isChecked());
    ui().readOnlyBox->setFocus(Qt::TabFocusReason);
    space();
    EXPECT_TRUE(ui().readOnlyBox->isChecked());

    ui().loadButton->setFocus(Qt::TabFocusReason);
    // Space presses the button, so the answer that cancels the dialog has to be queued first.
    answers.then(fileDialog("Open file ...", cancel()));
    space();
    activateAgain();

    ui().addButton->setFocus(Qt::TabFocusReason);
    answers.then(
        nameDialog([](const NameDialogControls& dialog) { QTest::mouseClick(dialog.cancelButton, Qt::LeftButton); }));
    space();
    activateAgain();
    // The image is still all zeros, so none of these presses reached a pixel of the grid.
    EXPECT_EQ(image(), blank);
}

} // namespace
