#include "tests/support/main_window_fixture.h"
#include "tests/support/name_dialog.h"
#include "tests/support/qt_printers.h"
#include "widgets/classic_font.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// The name dialog as the program makes it: hidden, owned by the main window.
class NameDialog : public MainWindow {
protected:
    TForm2& dialog() { return *Form2; }

    // Shows the dialog and answers it with `steps`.
    void show(std::function<void(TForm2&)> steps)
    {
        answers.then(nameDialog(std::move(steps)));
        dialog().ShowModal();
        EXPECT_FALSE(dialog().isVisible());
    }

    // Sends a key to whatever has the focus, as the keyboard does.
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
};

TEST_F(NameDialog, IsMadeHiddenAndLaidOutAsDesigned)
{
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_EQ(dialog().parentWidget(), form.get());
    EXPECT_TRUE(dialog().isWindow());
    EXPECT_EQ(dialog().windowTitle(), "Question ...");
    EXPECT_EQ(dialog().size(), QSize(196, 73));
    EXPECT_EQ(dialog().font().pixelSize(), classicFont().pixelSize());
    const Qt::WindowFlags flags = dialog().windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    for (Qt::WindowType button : {Qt::WindowSystemMenuHint, Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint,
                                  Qt::WindowMaximizeButtonHint, Qt::WindowContextHelpButtonHint})
        EXPECT_FALSE(flags.testFlag(button)) << button;
    EXPECT_NE(dialog().minimumSize(), dialog().maximumSize()); // resizable
    EXPECT_EQ(dialog().Label1->geometry(), QRect(8, 12, 34, 13));
    EXPECT_EQ(dialog().Label1->text(), "Name :");
    EXPECT_EQ(dialog().Edit1->geometry(), QRect(52, 8, 141, 21));
    EXPECT_EQ(dialog().Edit1->maxLength(), 24);
    EXPECT_EQ(dialog().Button1->geometry(), QRect(8, 40, 73, 25));
    EXPECT_EQ(dialog().Button1->text(), "OK");
    EXPECT_EQ(dialog().Button2->geometry(), QRect(116, 40, 73, 25));
    EXPECT_EQ(dialog().Button2->text(), "Cancel");
    for (QPushButton* button : {dialog().Button1, dialog().Button2}) {
        EXPECT_FALSE(button->isDefault());
        EXPECT_FALSE(button->autoDefault());
    }
}

TEST_F(NameDialog, OpensModalWithTheFocusInTheFieldAndTabWalksItsControls)
{
    show([](TForm2& shown) {
        EXPECT_EQ(shown.windowModality(), Qt::ApplicationModal);
        std::vector<QWidget*> walked{QApplication::focusWidget()};
        for (int step = 0; step < 3; ++step) {
            press(Qt::Key_Tab);
            walked.push_back(QApplication::focusWidget());
        }
        EXPECT_EQ(walked, (std::vector<QWidget*>{shown.Edit1, shown.Button1, shown.Button2, shown.Edit1}));
        QTest::keyClicks(shown.Edit1, "123456789012345678901234567890");
        EXPECT_EQ(shown.Edit1->text(), "123456789012345678901234");
        shown.Close();
    });
}

TEST_F(NameDialog, EnterPressesOnlyAFocusedButtonAndEscDoesNothing)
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
        show([&](TForm2& shown) {
            shown.Edit1->setText(c.name);
            shown.Edit1->setFocus();
            for (int tab = 0; tab < c.tabs; ++tab)
                press(Qt::Key_Tab);
            press(c.key);
            EXPECT_EQ(!shown.isVisible(), c.closes) << c.what;
            if (shown.isVisible())
                shown.Close();
        });
    }
}

TEST_F(NameDialog, ClosingOnlyHidesItSoTheNameAndTheFocusStay)
{
    show([](TForm2& shown) {
        QTest::keyClicks(shown.Edit1, "digit 0");
        press(Qt::Key_Tab);
        press(Qt::Key_Tab);
        press(Qt::Key_Space); // Cancel
    });
    show([](TForm2& shown) {
        EXPECT_EQ(shown.Edit1->text(), "digit 0");
        EXPECT_EQ(QApplication::focusWidget(), shown.Button2);
        press(Qt::Key_Tab, Qt::ShiftModifier);
        shown.windowHandle()->close(); // as the window system's close command does
    });
    show([](TForm2& shown) {
        EXPECT_EQ(QApplication::focusWidget(), shown.Button1);
        shown.Close();
    });
}

TEST_F(NameDialog, OpensCentredOverTheMainWindowFirstAndThenWhereItWasLast)
{
    QPoint first;
    show([&](TForm2& shown) {
        first = shown.pos();
        const QPoint offCentre = shown.geometry().center() - form->geometry().center();
        // QDialog allows for a frame it cannot know yet.
        EXPECT_LE(std::abs(offCentre.x()), 10) << offCentre.x();
        EXPECT_LE(std::abs(offCentre.y()), 40) << offCentre.y();
        shown.Close();
    });
    form->move(20, 30);
    show([&](TForm2& shown) {
        EXPECT_EQ(shown.pos(), first);
        // Moved by the window system this time.
        shown.windowHandle()->setFramePosition(first + QPoint(33, 44));
        QTRY_COMPARE(shown.pos(), first + QPoint(33, 44));
        shown.Close();
    });
    show([&](TForm2& shown) {
        EXPECT_EQ(shown.pos(), first + QPoint(33, 44));
        shown.Close();
    });
}

} // namespace
