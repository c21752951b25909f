#include "app/screen_fit.h"
#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>

namespace {

// The main window's client area as it was laid out.
constexpr QRect LaidOut{287, 229, 761, 557};

// The rectangles laid out and fitted leave the frame out, while the available one must hold it
// too. On 850 × 650 with margins of 4 at the right and bottom, the left edge is 850 - 4 - 761 = 85
// and the top 650 - 4 - 557 = 89. Each direction is fitted separately: "only wider" keeps its top
// and height.
TEST(ScreenFit, TheLaidOutPlaceStaysWhereItFitsAndMovesOrShrinksNoFurtherThanNeeded)
{
    struct Case {
        const char* what;
        QRect laidOut;
        QMargins frame;
        QRect available;
        QRect fitted;
    };
    const Case cases[] = {
        {"fits", LaidOut, {}, {0, 0, 1700, 1300}, LaidOut},
        {"fits with its frame", LaidOut, {4, 24, 4, 4}, {0, 0, 1280, 900}, LaidOut},
        {"fits exactly", LaidOut, {}, {287, 229, 761, 557}, LaidOut},
        // At a scale of 2, a 1700 × 1300 screen is 850 × 650.
        {"past the right and bottom edges", LaidOut, {}, {0, 0, 850, 650}, {89, 93, 761, 557}},
        {"past them with its frame", LaidOut, {4, 24, 4, 4}, {0, 0, 850, 650}, {85, 89, 761, 557}},
        {"before the left and top edges", {-50, -20, 761, 557}, {}, {0, 0, 1280, 900}, {0, 0, 761, 557}},
        {"beside a panel", {50, 10, 761, 557}, {4, 24, 4, 4}, {100, 30, 1180, 870}, {104, 54, 761, 557}},
        // At a scale of 2, a 1280 × 900 screen is 640 × 450.
        {"larger than the screen", LaidOut, {}, {0, 0, 640, 450}, {0, 0, 640, 450}},
        {"larger with its frame", LaidOut, {4, 24, 4, 4}, {0, 30, 640, 450}, {4, 54, 632, 422}},
        {"only wider", {10, 10, 761, 300}, {}, {0, 0, 640, 450}, {0, 10, 640, 300}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fittedOnScreen(c.laidOut, c.frame, c.available), c.fitted) << c.what;
}

// Beside its owner where there is room, over as little of it as it can
// where there is not, and never off the screen.
TEST(ScreenFit, AWindowOpensBesideItsOwnerOverAsLittleOfItAsItCan)
{
    struct Case {
        const char* what;
        QSize size;
        QMargins frame;
        QRect owner;
        QRect available;
        QRect placed;
    };
    const QMargins frame{4, 24, 4, 4};
    const Case cases[] = {
        {"to the right", {300, 200}, {}, {0, 0, 500, 400}, {0, 0, 1700, 1300}, {500, 0, 300, 200}},
        {"to the right, framed", {300, 200}, frame, {0, 0, 500, 400}, {0, 0, 1700, 1300}, {504, 24, 300, 200}},
        {"to the left where the right has no room", {300, 200}, {}, {1000, 0, 500, 400}, {0, 0, 1600, 1300},
         {700, 0, 300, 200}},
        {"below where neither side has room", {300, 200}, {}, {100, 0, 1400, 400}, {0, 0, 1600, 1300},
         {100, 400, 300, 200}},
        {"above where nothing else has room", {300, 200}, {}, {100, 500, 1400, 400}, {0, 0, 1600, 900},
         {100, 300, 300, 200}},
        // At a scale of 2 a 1280 × 900 screen is 640 × 450, and the glyph
        // window of 640 × 560 is larger: it shrinks to the screen.
        {"larger than the screen", {640, 560}, frame, {0, 0, 640, 450}, {0, 0, 640, 450}, {4, 24, 632, 422}},
        {"over as little as it can", {400, 300}, {}, {100, 100, 500, 300}, {0, 0, 800, 500}, {400, 100, 400, 300}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(besideOwner(c.size, c.frame, c.owner, c.available), c.placed) << c.what;
}

} // namespace
