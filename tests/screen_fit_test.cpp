/*
 * Checks, from a table of cases, where a window's client area goes so that it and the frame around
 * it fit in the available part of a screen.
 */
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

} // namespace
