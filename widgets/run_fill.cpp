/*
 * Holds one pending run per lane: add() widens it, or fills it and starts another, and flush(),
 * which the destructor also calls, fills what is left.
 */
#include "widgets/run_fill.h"

#include <QPainter>

RunFill::RunFill(QPainter& painter, Direction direction, int gap, std::size_t lanes)
    : painter_(painter), direction_(direction), gap_(gap), runs_(lanes)
{
}

void RunFill::add(std::size_t lane, const QRect& rect, const QColor& colour)
{
    Run& run = runs_[lane];
    if (run.rect.isValid() && run.colour == colour && carriesOn(run.rect, rect)) {
        run.rect |= rect;
        return;
    }
    fill(run);
    run = {rect, colour};
}

void RunFill::flush()
{
    for (Run& run : runs_)
        fill(run);
}

bool RunFill::carriesOn(const QRect& run, const QRect& next) const
{
    // With a gap of 2, a run ending at pixel 9 takes a rectangle that starts at 10 to 12.
    if (direction_ == Across)
        return next.top() == run.top() && next.height() == run.height() && next.left() > run.right() &&
               next.left() <= run.right() + 1 + gap_;
    return next.left() == run.left() && next.width() == run.width() && next.top() > run.bottom() &&
           next.top() <= run.bottom() + 1 + gap_;
}

void RunFill::fill(Run& run)
{
    if (run.rect.isValid())
        painter_.fillRect(run.rect, run.colour);
    // Emptied so that a later flush doesn't fill it twice.
    run.rect = QRect();
}
