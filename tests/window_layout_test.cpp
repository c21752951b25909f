#include "app/window_layout.h"
#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>

namespace {

using MainWindowLayout::flowedPlaces;

// At the laid-out size everything keeps its place; narrower, the file panel
// moves left, then below the view panel, and the grid keeps its distance to
// the right and bottom edges.
TEST(WindowLayout, OnlyTheFilePanelMovesAndOnlyInANarrowerWindow)
{
    struct Case {
        const char* what;
        QSize client;
        QRect filePanel;
        QRect grid;
    };
    const Case cases[] = {
        {"as laid out", {761, 557}, {536, 4, 197, 49}, {0, 56, 760, 484}},
        {"wider and taller", {900, 700}, {536, 4, 197, 49}, {0, 56, 899, 627}},
        {"a little narrower: left", {740, 557}, {515, 4, 197, 49}, {0, 56, 739, 484}},
        {"as narrow as beside it may be", {734, 557}, {509, 4, 197, 49}, {0, 56, 733, 484}},
        {"narrower: below the view panel", {733, 557}, {4, 57, 197, 49}, {0, 109, 732, 431}},
        // At a scale of 2 a 1280 × 900 screen is 640 × 450.
        {"on a small screen at a scale of 2", {632, 422}, {4, 57, 197, 49}, {0, 109, 631, 296}},
    };
    for (const auto& c : cases) {
        const MainWindowLayout::FlowedPlaces flowed = flowedPlaces(c.client);
        EXPECT_EQ(flowed.filePanel, c.filePanel) << c.what;
        EXPECT_EQ(flowed.grid, c.grid) << c.what;
    }
}

} // namespace
