// The program started with a file named on its command line, in a process of
// its own: a process holds one application object only.
#include "app/main_window.h"
#include "app/start_up.h"
#include "tests/support/modal_answers.h"
#include "tests/support/qt_printers.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/window_controls.h"
#include "widgets/application.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(StartUpRun, AFileThatDoesNotOpenIsToldOverTheShownWindowWhichStaysUp)
{
    // Qt chooses its platform plugin while the application object is built, so the variable has to
    // be set before that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const TemporaryFolder folder;
    // The name and the file are kept in strings declared before the application, because argv
    // points into them for as long as it runs.
    std::string name = "kavrel-font-editor";
    std::string file = folder.path("missing.bin");
    int argc = 2;
    char* argv[] = {name.data(), file.data(), nullptr};
    // As the program starts.
    Application application(argc, argv);
    const StartRequest request = readCommandLine(QCoreApplication::arguments());
    ASSERT_FALSE(request.answer);
    ASSERT_EQ(request.fileName, QString::fromStdString(file));
    application.setTitle(QStringLiteral("Kavrel font editor v0.4"));
    MainWindow window;
    loadWhenActive(window, *request.fileName);
    MainWindow* main = &window;

    bool shownUnderTheMessage = false;
    QWidget* messageParent = nullptr;
    QString message;
    bool shownAfterTheMessage = false;
    bool gaveUp = false;
    ModalAnswers answers;
    // This runs while the message box is open. The window's visibility and the box's parent are
    // read before OK is pressed, since the box may be gone afterwards.
    answers.then([&](QWidget* box) {
        shownUnderTheMessage = main->isVisible();
        messageParent = box->parentWidget();
        ShownMessage shown;
        pressOk(shown)(box);
        message = shown.text;
        // The zero timer puts the check off until control is back in an event loop, not still
        // inside the press of OK. Closing the window there is what lets run return.
        QTimer::singleShot(0, main, [&] {
            shownAfterTheMessage = main->isVisible() && !QApplication::activeModalWidget();
            main->close();
        });
    });
    // Without a message nothing would close the window and run would go on, so after ten seconds
    // the loop is ended and gaveUp makes the test fail.
    QTimer::singleShot(10000, [&] {
        gaveUp = true;
        QApplication::quit();
    });
    application.run(window);

    EXPECT_FALSE(gaveUp) << "no message showed, or the window did not close";
    EXPECT_EQ(answers.pending(), 0);
    EXPECT_EQ(message, QString::fromUtf8("Błąd otwarcia pliku!"));
    EXPECT_TRUE(shownUnderTheMessage);
    EXPECT_EQ(messageParent, main);
    EXPECT_TRUE(shownAfterTheMessage);
    const MainWindowControls controls(window);
    EXPECT_FALSE(controls.grid->isEnabled());
    EXPECT_EQ(controls.grid->cellText(0, 1), "");
}

} // namespace
