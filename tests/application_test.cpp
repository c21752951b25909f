/*
 * Checks what the user sees when a handler fails and how the message boxes look and behave. A box
 * holds up the call that opens it until it is answered, so each test first queues an answer, which
 * records the box in a ShownMessage and presses OK, then makes the call and compares the record.
 * The fixture sets the title that the boxes are compared with and owns the queue of answers.
 */
#include "tests/support/modal_answers.h"
#include "tests/support/qt_printers.h"
#include "widgets/application_title.h"
#include "widgets/guarded.h"
#include "widgets/message_boxes.h"

#include <QApplication>
#include <QFontMetrics>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString Title = QStringLiteral("Kavrel font editor v0.4");

class Reports : public testing::Test {
protected:
    Reports() { setApplicationTitle(Title); }
    // An answer still queued means that an expected box never opened, which the comparisons alone
    // might not make plain.
    void TearDown() override { EXPECT_EQ(answers.pending(), 0); }

    ModalAnswers answers;
};

TEST_F(Reports, AFailingHandlerShowsItsMessageWithAFullStopAndSkipsTheRest)
{
    struct Case {
        const char* message;
        const char* shown;
    };
    // Marks that sort after "." get one; "!" and ")" sort before it.
    const Case cases[] = {
        {"'0x' is not a valid integer value", "'0x' is not a valid integer value."},
        {"Already ends.", "Already ends."},
        {"Stop!", "Stop!"},
        {"(aside)", "(aside)"},
        {"Why?", "Why?."},
        {"Błąd zapisu: ą", "Błąd zapisu: ą."},
        {"", ""},
    };
    // The "ą" case ends in the UTF-8 byte 0x85, which is -123 as a signed char: compared that way
    // it would sort before "." and lose its full stop. An empty message has no last mark and stays
    // empty.
    for (const auto& c : cases) {
        ShownMessage shown;
        answers.then(pressOk(shown));
        bool finished = false;
        guarded([&] {
            throw std::runtime_error(c.message);
            // Not reached, as the throw leaves the handler first; `finished` staying false shows
            // that the remaining steps were skipped.
            finished = true;
        });
        EXPECT_FALSE(finished);
        EXPECT_EQ(shown.text, QString::fromUtf8(c.shown)) << c.message;
        EXPECT_EQ(shown.title, Title);
        EXPECT_EQ(shown.icon, QMessageBox::Critical);
        EXPECT_EQ(shown.buttons, 1);
        EXPECT_EQ(shown.modality, Qt::ApplicationModal);
    }
}

TEST_F(Reports, AnythingElseThrownIsReportedToo)
{
    ShownMessage shown;
    answers.then(pressOk(shown));
    // An int does not derive from std::exception, so this takes the path for unknown exceptions,
    // which have no message of their own to show.
    guarded([] { throw 42; });
    EXPECT_EQ(shown.title, Title);
    EXPECT_EQ(shown.icon, QMessageBox::Critical);
}

TEST_F(Reports, AGuardedHandlerPassesItsArgumentsOn)
{
    int sum = 0;
    auto handler = guard([&sum](int a, int b) { sum = a + b; });
    handler(2, 3);
    EXPECT_EQ(sum, 5);
}

TEST_F(Reports, MessageBoxesHaveTheirOwnLook)
{
    ShownMessage plain, titled;
    // Answers are used in the order queued, so the calls below must keep the same order.
    answers.then(pressOk(plain)).then(pressOk(titled));
    showPlainMessage(QStringLiteral("Błąd otwarcia pliku!"));
    showTitledMessage(QStringLiteral("Błąd odczytu"));

    EXPECT_EQ(plain.text, QStringLiteral("Błąd otwarcia pliku!"));
    EXPECT_EQ(plain.title, QString());
    EXPECT_EQ(titled.text, QStringLiteral("Błąd odczytu"));
    EXPECT_EQ(titled.title, Title);
    EXPECT_TRUE(isCentredOnScreen(titled));
    for (const ShownMessage* shown : {&plain, &titled}) {
        EXPECT_EQ(shown->icon, QMessageBox::NoIcon);
        EXPECT_EQ(shown->buttons, 1);
        EXPECT_EQ(shown->modality, Qt::ApplicationModal);
    }
}

// Openbox draws minimise and maximise buttons on any dialog but a toolbar; it
// gives a toolbar no focus, so the box takes it, and once it has gone the
// window that was active before it is again.
TEST_F(Reports, MessageBoxesAreActiveToolbarsAndGiveTheActivationBack)
{
    QWidget owner;
    owner.show();
    owner.activateWindow();
    // Without an active owner to begin with, getting the activation back would prove nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
    // Runs while the box is still open. The window system activates windows in its own time, hence
    // the wait rather than a single look.
    const auto toolbarAndActive = [](QWidget* box) {
        EXPECT_TRUE(box->testAttribute(Qt::WA_X11NetWmWindowTypeToolBar));
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == box; }));
    };
    const struct {
        const char* what;
        void (*show)(const QString&);
    } boxes[] = {{"plain", showPlainMessage}, {"titled", showTitledMessage}, {"stop", showStopMessage}};
    for (const auto& box : boxes) {
        ShownMessage shown;
        answers.then(lookThenAnswer(toolbarAndActive, pressOk(shown)));
        box.show(QStringLiteral("Błąd odczytu"));
        // Waiting here also lets the next box start from an active owner.
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &owner; })) << box.what;
    }
}

// A window manager's title bar shows a box's title, or the program's name for a
// box without one, mostly in bold, beside an icon and a few buttons.
TEST_F(Reports, MessageBoxesAreWideEnoughForTheirTitleBars)
{
    // The name belongs to the whole process, so it is put back once the boxes have been shown.
    const QString name = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("kavrel-font-editor"));
    ShownMessage plain, titled, stop;
    answers.then(pressOk(plain)).then(pressOk(titled)).then(pressOk(stop));
    showPlainMessage(QStringLiteral("Błąd otwarcia pliku!"));
    showTitledMessage(QStringLiteral("Błąd odczytu"));
    // A one-letter text, so that the width has to come from the title and not from the message.
    showStopMessage(QStringLiteral("x"));
    QCoreApplication::setApplicationName(name);

    QFont titleFont = QApplication::font("QMessageBox");
    titleFont.setBold(true);
    const QFontMetrics metrics(titleFont);
    // Four line heights stand for the icon and buttons: a title 200 pixels wide in a font 15 high
    // needs 200 + 4 * 15 = 260.
    const auto titleBar = [&](const QString& title) { return metrics.horizontalAdvance(title) + 4 * metrics.height(); };
    EXPECT_GE(plain.geometry.width(), titleBar(QStringLiteral("kavrel-font-editor")));
    EXPECT_GE(titled.geometry.width(), titleBar(Title));
    EXPECT_GE(stop.geometry.width(), titleBar(Title));
    EXPECT_TRUE(isCentredOnScreen(titled));
}

} // namespace
