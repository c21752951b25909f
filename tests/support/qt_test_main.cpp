// Runs the widget tests inside one application object on the offscreen
// platform, so they need no display.
#include "widgets/classic_font.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qunsetenv("QT_QPA_PLATFORMTHEME"); // a desktop's native dialogs would wait for a person
    QApplication application(argc, argv);
    // The windows as a machine without the bitmap face shows them.
    if (QApplication::arguments().contains(QStringLiteral("--without-bitmap-face")))
        leaveOutBitmapFace();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
