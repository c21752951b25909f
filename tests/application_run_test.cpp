// The application object's own run, in a process of its own: a process holds
// one application object only.
#include "forms/mainform.h"
#include "forms/questionform.h"
#include "platform/application.h"
#include "tests/support/qt_printers.h"

#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(ApplicationRun, ShowsTheFirstFormTitledAndEndsWhenThatOneCloses)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "application_run_test";
    char* argv[] = {name, nullptr};
    Application application(argc, argv);
    application.SetTitle(QStringLiteral("Kavrel font editor v0.4"));
    // As the program starts.
    application.CreateForm(Form1);
    application.CreateForm(Form2);
    TForm1* main = Form1;
    TForm2* dialog = Form2;

    // Closing the main window ends the run even while another form shows.
    bool shownByRun = false;
    bool dialogShown = false;
    bool gaveUp = false;
    QTimer::singleShot(0, [&] {
        shownByRun = main->isVisible();
        dialogShown = dialog->isVisible();
        dialog->show();
        QTimer::singleShot(50, [&] { main->close(); });
    });
    QTimer::singleShot(10000, [&] {
        gaveUp = true;
        QApplication::quit();
    });
    application.Run();

    EXPECT_FALSE(gaveUp) << "closing the main window did not end the message loop";
    EXPECT_TRUE(shownByRun);
    EXPECT_FALSE(dialogShown);
    EXPECT_EQ(main->windowTitle(), "Kavrel font editor v0.4");
    // The later form is the main window's own, a window with its own flags.
    EXPECT_EQ(dialog->parentWidget(), main);
    EXPECT_TRUE(dialog->isWindow());
    EXPECT_EQ(dialog->windowFlags(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

} // namespace
