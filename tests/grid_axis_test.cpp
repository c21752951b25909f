/*
 * Checks how the cells along one direction of a grid map to pixels and back. Each test runs a
 * table of cases against a fresh axis over the same five cells, varying the first shown cell and
 * the extent in pixels. With first 1 the cells start at 0, 56, 74, 92 and 108 and the last line is
 * at 125, which the expected numbers follow from.
 */
#include "widgets/grid_axis.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A fixed cell of 55 pixels and four of 17, 17, 15 and 17, each followed by
// its one-pixel line.
const std::vector<int> Sizes = {55, 17, 17, 15, 17};

GridAxis axis(int first, int extent)
{
    return {Sizes, 1, first, extent};
}

TEST(GridAxis, CellsStartAfterTheFixedOnesFromTheFirstShown)
{
    struct Case {
        int first, extent, cell;
        int start;
        bool whole;
    };
    // With extent 100, cell 3 starts at 92 but needs 107 pixels, so it has a start without being
    // whole; cell 4 would start at 108, out of view, and gets -1.
    const Case cases[] = {
        {1, 200, 0, 0, true},  {1, 200, 1, 56, true},  {1, 200, 2, 74, true},  {1, 200, 4, 108, true},
        {1, 100, 2, 74, true}, {1, 100, 3, 92, false}, {1, 100, 4, -1, false}, {3, 100, 1, -1, false},
        {3, 100, 3, 56, true}, {3, 100, 4, 72, true},  {1, 40, 0, 0, false},   {1, 40, 1, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "first " << c.first << ", extent " << c.extent << ", cell " << c.cell);
        EXPECT_EQ(axis(c.first, c.extent).startOf(c.cell), c.start);
        EXPECT_EQ(axis(c.first, c.extent).showsWhole(c.cell), c.whole);
    }
}

TEST(GridAxis, APositionIsInTheCellWhoseLineOrPixelsItIsOn)
{
    struct Case {
        int first, position, cell;
    };
    const Case cases[] = {
        {1, 0, 0},   {1, 54, 0},  {1, 55, 0},   {1, 56, 1}, {1, 73, 1}, {1, 74, 2},
        {1, 124, 4}, {1, 125, 4}, {1, 126, -1}, {3, 56, 3}, {3, 72, 4}, {3, 90, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(axis(c.first, 200).cellAt(c.position), c.cell) << c.first << ": " << c.position;
}

TEST(GridAxis, APageIsTheNonFixedCellsShownWhole)
{
    struct Case {
        int first, extent, page;
    };
    // The line after a cell need not fit: cell 2 ends with pixel 90, so extent 91 counts it and 90
    // does not.
    const Case cases[] = {{1, 200, 4}, {1, 100, 2}, {1, 91, 2}, {1, 90, 1}, {3, 100, 2}, {1, 56, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(axis(c.first, c.extent).wholeCells(), c.page) << c.first << ", " << c.extent;
}

TEST(GridAxis, TheLastFirstShowsTheRemainingCellsWholeUnlessTheLastAloneIsTooLong)
{
    struct Case {
        int extent, lastFirst;
    };
    // Without the last line, the cells need 125 pixels from cell 1 on, 107 from 2 and 89 from 3.
    // Cell 4 needs 73, yet stays the answer at 60 and 10.
    const Case cases[] = {{200, 1}, {126, 1}, {125, 1}, {124, 2}, {100, 3}, {89, 3}, {88, 4}, {60, 4}, {10, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(axis(1, c.extent).lastFirst(), c.lastFirst) << c.extent;
}

TEST(GridAxis, ACellIsBroughtIntoViewByTheNearestFirst)
{
    struct Case {
        int first, extent, cell, firstShowing;
    };
    // Cell 4 at extent 100 needs first 3: from 2 it would end at 107, from 3 at 89.
    const Case cases[] = {
        {1, 100, 2, 1}, {1, 100, 3, 2}, {1, 100, 4, 3}, {3, 100, 1, 1}, {3, 100, 2, 2}, {3, 100, 4, 3}, {1, 60, 4, 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(axis(c.first, c.extent).firstShowing(c.cell), c.firstShowing)
            << c.first << ", " << c.extent << ": " << c.cell;
}

} // namespace
