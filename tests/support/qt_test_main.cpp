// Runs the widget tests inside one application object on the offscreen
// platform, so they need no display. Its screen is 1700 × 1300 pixels, on which
// the main window fits where it was laid out at the scales the tests try, or
// with --small-screen 1280 × 900. Each program has configuration and cache
// folders of its own.
#include "tests/support/own_folders.h"
#include "widgets/classic_font.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

namespace {

bool hasArgument(int argc, char* argv[], std::string_view wanted)
{
    return std::any_of(argv + 1, argv + argc, [wanted](const char* argument) { return argument == wanted; });
}

} // namespace

int main(int argc, char* argv[])
{
    const OwnFolders folders;
    const char* screen = hasArgument(argc, argv, "--small-screen") ? "small" : "large";
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=" KFE_SCREENS_DIR "/") + screen + ".json");
    qunsetenv("QT_QPA_PLATFORMTHEME"); // a desktop's native dialogs would wait for a person
    QApplication application(argc, argv);
    // The windows as a machine without the bitmap face shows them.
    if (QApplication::arguments().contains(QStringLiteral("--without-bitmap-face")))
        leaveOutBitmapFace();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
