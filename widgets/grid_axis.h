#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

// Every cell of the grid is followed by a grid line this wide.
inline constexpr int GridLineWidth = 1;

// The grid's layout along one direction, as scrolled now: its fixed cells
// first, then the non-fixed ones from `first` on, each cell followed by its
// grid line, until the viewport ends. Columns and rows follow the same rules.
struct GridAxis {
    const std::vector<int>& sizes;
    int fixed;
    int first;  // the first non-fixed cell shown
    int extent; // the viewport's length along the axis

    int cellCount() const { return static_cast<int>(sizes.size()); }
    int sizeOf(int cell) const { return sizes[static_cast<std::size_t>(cell)]; }

    // Calls visit(cell, start) for every cell shown, in order.
    template <typename Visit>
    void forEachShown(Visit visit) const
    {
        int start = 0;
        const auto run = [&](int from, int to) {
            for (int cell = from; cell < to && start < extent; ++cell) {
                visit(cell, start);
                start += sizeOf(cell) + GridLineWidth;
            }
        };
        run(0, fixed);
        run(first, cellCount());
    }

    // Where the cell starts, or -1 when it is not shown.
    int startOf(int cell) const
    {
        int found = -1;
        forEachShown([&](int shown, int start) {
            if (shown == cell)
                found = start;
        });
        return found;
    }

    // The cell shown at `position`, or -1 past the last one. A grid line counts
    // as part of the cell before it.
    int cellAt(int position) const
    {
        int found = -1;
        forEachShown([&](int cell, int start) {
            if (position >= start && position <= start + sizeOf(cell))
                found = cell;
        });
        return found;
    }

    bool showsWhole(int cell) const
    {
        const int start = startOf(cell);
        return start >= 0 && start + sizeOf(cell) <= extent;
    }

    // How many non-fixed cells are shown whole: one page.
    int wholeCells() const
    {
        int count = 0;
        forEachShown([&](int cell, int start) {
            if (cell >= fixed && start + sizeOf(cell) <= extent)
                ++count;
        });
        return count;
    }

    // The furthest `first` worth scrolling to: from it on, the remaining cells
    // are all shown whole, unless the last one alone is too long.
    int lastFirst() const
    {
        int room = extent + GridLineWidth; // the last cell needs no line after it
        for (int cell = 0; cell < fixed; ++cell)
            room -= sizeOf(cell) + GridLineWidth;
        int last = cellCount();
        while (last > fixed && room >= sizeOf(last - 1) + GridLineWidth) {
            room -= sizeOf(last - 1) + GridLineWidth;
            --last;
        }
        return std::min(last, cellCount() - 1);
    }

    // The `first` nearest to the current one that shows `cell` whole.
    int firstShowing(int cell) const
    {
        GridAxis moved = *this;
        moved.first = std::min(first, cell);
        while (moved.first < cell && !moved.showsWhole(cell))
            ++moved.first;
        return moved.first;
    }
};
