// The application object's own run, in a process of its own: a process holds
// one application object only.
#include "app/main_window.h"
#include "tests/support/qt_printers.h"
#include "tests/support/window_controls.h"
#include "widgets/application.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// The command line of a program started with its name alone, for the offscreen
// platform; it must outlive the application object made from it.
struct OffscreenCommandLine {
    OffscreenCommandLine() { qputenv("QT_QPA_PLATFORM", "offscreen"); }

    int argc = 1;
    char name[21] = "application_run_test";
    char* argv[2] = {name, nullptr};
};

class ApplicationRun : public testing::Test {
protected:
    OffscreenCommandLine commandLine;
    Application application{commandLine.argc, commandLine.argv};
};

TEST_F(ApplicationRun, ShowsTheMainWindowTitledAndEndsWhenThatOneCloses)
{
    application.setTitle(QStringLiteral("Kavrel font editor v0.4"));
    // As the program starts.
    MainWindow window;
    MainWindow* main = &window;
    NameDialog* dialog = MainWindowControls(window).nameDialog;

    // Closing the main window ends the run even while its dialog shows.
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
    application.run(window);

    EXPECT_FALSE(gaveUp) << "closing the main window did not end the message loop";
    EXPECT_TRUE(shownByRun);
    EXPECT_FALSE(dialogShown);
    EXPECT_EQ(main->windowTitle(), "Kavrel font editor v0.4");
    // The dialog is the main window's own, a window with its own flags.
    EXPECT_EQ(dialog->parentWidget(), main);
    EXPECT_TRUE(dialog->isWindow());
    EXPECT_EQ(dialog->windowFlags(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

TEST_F(ApplicationRun, NamesItsDesktopEntryAndGivesEveryWindowItsIcon)
{
    EXPECT_EQ(QGuiApplication::desktopFileName(), "io.github.kavrel.font_editor");
    // A window with no icon of its own shows the program's, drawn for each size
    // rather than scaled from another.
    QWidget window;
    const QIcon icon = window.windowIcon();
    ASSERT_FALSE(icon.isNull());
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        // Compared as pixmaps hold them, premultiplied.
        const QImage drawn = QImage(QStringLiteral(":/icons/%1/kavrel-font-editor.png").arg(size))
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        ASSERT_EQ(drawn.size(), QSize(size, size)) << "no icon drawn at " << size;
        const QImage shown =
            icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        EXPECT_EQ(shown, drawn) << "the window icon at " << size << " is not the one drawn for it";
    }
}

} // namespace
