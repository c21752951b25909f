/*
 * Checks the dialog that asks for a name, through its controls, key presses and window events. The
 * tests that open it go through one helper, which queues the steps to take on the dialog, shows it
 * modally and expects it hidden once that call returns, so each set of steps has to end with the
 * dialog closed. Within a test the same dialog object is shown again and again. Text, focus and
 * position therefore carry over from one showing to the next, which some tests rely on and others
 * reset.
 */
#include "app/window_font.h"
#include "app/window_layout.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/name_dialog.h"
#include "tests/support/qt_printers.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// The name dialog as the program makes it: hidden, owned by the main window.
class NameDialogs : public MainWindowTest {
protected:
    NameDialog& dialog() { return *ui().nameDialog; }
    NameDialogControls dialogUi() const { return nameDialogUi(); }

    // Shows the dialog and answers it with `steps`.
    void show(std::function<void(const NameDialogControls&)> steps)
    {
        // Queued before the dialog opens, because showModal() holds this function until the dialog
        // is closed; an answer queued after it would come too late.
        answers.then(nameDialog(std::move(steps)));
        dialog().showModal();
        EXPECT_FALSE(dialog().isVisible());
    }

    // Sends a key to whatever has the focus, as the keyboard does.
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        // Some widget must have the focus. Going through the focus rather than a named control
        // lets the tests notice a Tab that went astray.
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
};

// Nothing here shows the dialog, so the size and places compared are those it was built with,
// before a window manager can change them.
TEST_F(NameDialogs, IsMadeHiddenAndLaidOutAsDesigned)
{
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_EQ(dialog().parentWidget(), form.get());
    EXPECT_TRUE(dialog().isWindow());
    EXPECT_EQ(dialog().windowTitle(), "Question ...");
    EXPECT_EQ(dialog().size(), NameDialogLayout::Client);
    EXPECT_EQ(dialog().font().pixelSize(), windowFont().pixelSize());
    const Qt::WindowFlags flags = dialog().windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    for (Qt::WindowType button : {Qt::WindowSystemMenuHint, Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint,
                                  Qt::WindowMaximizeButtonHint, Qt::WindowContextHelpButtonHint})
        EXPECT_FALSE(flags.testFlag(button)) << button;
    EXPECT_NE(dialog().minimumSize(), dialog().maximumSize()); // resizable
    EXPECT_EQ(dialogUi().nameLabel->geometry(), controlPlace(NameDialogLayout::Controls, "nameLabel").place);
    EXPECT_EQ(dialogUi().nameLabel->text(), "Name :");
    EXPECT_EQ(dialogUi().nameField->geometry(), controlPlace(NameDialogLayout::Controls, "nameField").place);
    EXPECT_EQ(dialogUi().nameField->maxLength(), 24);
    EXPECT_EQ(dialogUi().okButton->geometry(), controlPlace(NameDialogLayout::Controls, "okButton").place);
    EXPECT_EQ(dialogUi().okButton->text(), "OK");
    EXPECT_EQ(dialogUi().cancelButton->geometry(), controlPlace(NameDialogLayout::Controls, "cancelButton").place);
    EXPECT_EQ(dialogUi().cancelButton->text(), "Cancel");
    // QDialog lets Enter press a default or autoDefault button even when the focus is in the
    // field, and a push button in a dialog is autoDefault unless told otherwise. Both have to be
    // off for Enter in the field to do nothing.
    for (QPushButton* button : {dialogUi().okButton, dialogUi().cancelButton}) {
        EXPECT_FALSE(button->isDefault());
        EXPECT_FALSE(button->autoDefault());
    }
}

TEST_F(NameDialogs, OpensModalWithTheFocusInTheFieldAndTabWalksItsControls)
{
    show([](const NameDialogControls& shown) {
        EXPECT_EQ(shown.dialog->windowModality(), Qt::ApplicationModal);
        // The walk starts with the widget focused on opening, so three Tabs give four entries, the
        // last being the field again: the order wraps round.
        std::vector<QWidget*> walked{QApplication::focusWidget()};
        for (int step = 0; step < 3; ++step) {
            press(Qt::Key_Tab);
            walked.push_back(QApplication::focusWidget());
        }
        EXPECT_EQ(walked,
                  (std::vector<QWidget*>{shown.nameField, shown.okButton, shown.cancelButton, shown.nameField}));
        // Thirty characters are typed and the field keeps the first 24: the ten digits twice, then
        // 1234.
        QTest::keyClicks(shown.nameField, "123456789012345678901234567890");
        EXPECT_EQ(shown.nameField->text(), "123456789012345678901234");
        shown.dialog->dismiss();
    });
}

// Window managers such as openbox draw minimise and maximise buttons on any
// dialog, whatever its flags ask, but none on a toolbar; the dialog still
// takes the focus.
TEST_F(NameDialogs, IsAToolbarToTheWindowManagerAtEveryShowingAndActive)
{
    // The second pass shows that hiding the dialog and showing it again loses neither the
    // attribute nor the activation.
    for (int showing = 0; showing < 2; ++showing)
        show([&](const NameDialogControls& shown) {
            EXPECT_TRUE(shown.dialog->testAttribute(Qt::WA_X11NetWmWindowTypeToolBar)) << showing;
            EXPECT_EQ(QApplication::activeWindow(), shown.dialog) << showing;
            shown.dialog->dismiss();
        });
}

TEST_F(NameDialogs, EnterPressesOnlyAFocusedButtonAndEscDoesNothing)
{
    struct Case {
        const char* what;
        const char* name;
        int tabs; // from the field: 1 is OK, 2 is Cancel
        Qt::Key key;
        bool closes;
    };
    const Case cases[] = {
        {"Enter in the field", "a", 0, Qt::Key_Return, false},
        {"keypad Enter in the field", "a", 0, Qt::Key_Enter, false},
        {"Esc in the field", "a", 0, Qt::Key_Escape, false},
        {"Esc on Cancel", "a", 2, Qt::Key_Escape, false},
        {"Enter on OK", "a", 1, Qt::Key_Return, true},
        {"Enter on OK without a name", "", 1, Qt::Key_Return, false},
        {"keypad Enter on OK", "a", 1, Qt::Key_Enter, true},
        {"Space on OK", "a", 1, Qt::Key_Space, true},
        {"Enter on Cancel", "", 2, Qt::Key_Return, true},
        {"Space on Cancel", "", 2, Qt::Key_Space, true},
    };
    for (const auto& c : cases) {
        show([&](const NameDialogControls& shown) {
            // Text and focus are set afresh for each case, since the previous one may have left
            // the focus on a button, from where the Tabs would count wrongly.
            shown.nameField->setText(c.name);
            shown.nameField->setFocus();
            for (int tab = 0; tab < c.tabs; ++tab)
                press(Qt::Key_Tab);
            press(c.key);
            EXPECT_EQ(!shown.dialog->isVisible(), c.closes) << c.what;
            // Cases that expect the dialog to stay open, such as Esc in the field, still have to
            // close it here, or showModal() would not return.
            if (shown.dialog->isVisible())
                shown.dialog->dismiss();
        });
    }
}

// The three showings form a chain: the first leaves the focus on Cancel, the second finds it there
// and steps back to OK, and the third finds it on OK. Neither way of closing may reset the dialog.
TEST_F(NameDialogs, ClosingOnlyHidesItSoTheNameAndTheFocusStay)
{
    show([](const NameDialogControls& shown) {
        QTest::keyClicks(shown.nameField, "digit 0");
        press(Qt::Key_Tab);
        press(Qt::Key_Tab);
        press(Qt::Key_Space); // Cancel
    });
    show([](const NameDialogControls& shown) {
        EXPECT_EQ(shown.nameField->text(), "digit 0");
        EXPECT_EQ(QApplication::focusWidget(), shown.cancelButton);
        press(Qt::Key_Tab, Qt::ShiftModifier);
        shown.dialog->windowHandle()->close(); // as the window system's close command does
    });
    show([](const NameDialogControls& shown) {
        EXPECT_EQ(QApplication::focusWidget(), shown.okButton);
        shown.dialog->dismiss();
    });
}

TEST_F(NameDialogs, OpensCentredOverTheMainWindowFirstAndThenWhereItWasLast)
{
    // Set in the first showing and compared against in the later two, so the order of the showings
    // matters.
    QPoint first;
    show([&](const NameDialogControls& shown) {
        first = shown.dialog->pos();
        const QPoint offCentre = shown.dialog->geometry().center() - form->geometry().center();
        // QDialog allows for a frame it cannot know yet.
        EXPECT_LE(std::abs(offCentre.x()), 10) << offCentre.x();
        EXPECT_LE(std::abs(offCentre.y()), 40) << offCentre.y();
        shown.dialog->dismiss();
    });
    // With the main window moved, centring the dialog again would give another position, so an
    // unchanged one shows that it was remembered.
    form->move(20, 30);
    show([&](const NameDialogControls& shown) {
        EXPECT_EQ(shown.dialog->pos(), first);
        // Moved by the window system this time.
        shown.dialog->windowHandle()->setFramePosition(first + QPoint(33, 44));
        // The window system may report the move only later, so this retries while events run
        // instead of comparing once.
        QTRY_COMPARE(shown.dialog->pos(), first + QPoint(33, 44));
        shown.dialog->dismiss();
    });
    show([&](const NameDialogControls& shown) {
        EXPECT_EQ(shown.dialog->pos(), first + QPoint(33, 44));
        shown.dialog->dismiss();
    });
}

// Under Wine the window system takes its time to move the dialog, and the
// test's wait for it runs the event loop while the dialog is still up.
TEST_F(NameDialogs, AnAnswerThatWaitsKeepsItsDialog)
{
    show([&](const NameDialogControls& shown) {
        // The wait runs the event loop inside the answer, while showModal() is still in progress;
        // the dialog handed to these steps must still be the one to dismiss afterwards.
        QTest::qWait(50);
        shown.dialog->dismiss();
    });
}

} // namespace
