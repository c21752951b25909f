#pragma once

#include <QColor>
#include <QRect>

#include <cstddef>
#include <vector>

class QPainter;

// Fills rectangles in few calls: one that carries on the run before it in its
// lane, in the same colour and across a gap no wider than `gap`, joins that
// run. The gap takes the run's colour, so whatever belongs there is painted
// after the runs are filled.
class RunFill {
public:
    enum Direction {
        Across, // rectangles on one line, left to right
        Down,   // rectangles in one column, top to bottom
    };

    RunFill(QPainter& painter, Direction direction, int gap, std::size_t lanes = 1);
    RunFill(const RunFill&) = delete;
    RunFill& operator=(const RunFill&) = delete;
    ~RunFill() { flush(); }

    void add(std::size_t lane, const QRect& rect, const QColor& colour);
    // Fills the runs not yet filled.
    void flush();

private:
    struct Run {
        QRect rect; // none while invalid
        QColor colour;
    };

    bool carriesOn(const QRect& run, const QRect& next) const;
    void fill(Run& run);

    QPainter& painter_;
    Direction direction_;
    int gap_;
    std::vector<Run> runs_;
};
