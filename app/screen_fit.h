#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

// Where a window whose client area was laid out at `laidOut`, inside a frame
// of `frame`, goes so that the whole frame is within `available`: where it
// fits, where it was laid out; otherwise moved no further than needed, and
// shrunk to `available` where it is larger. The client area it then has.
QRect fittedOnScreen(const QRect& laidOut, const QMargins& frame, const QRect& available);

// Where a window of client size `size`, inside a frame of `frame`, goes beside
// its owner's frame `owner` so that its whole frame is within `available`:
// shrunk to fit it where it is larger, then at the place to the right of the
// owner, its left, below or above it (the first of those that cover as
// little of the owner as any), moved onto `available`. Its client area then.
QRect besideOwner(QSize size, const QMargins& frame, const QRect& owner, const QRect& available);

// The frame's width on each side of the window's client area; none before a
// window system has told it.
QMargins frameMargins(const QWidget& window);

// Moves and resizes the window so that its whole frame is within its screen's
// available area, from the place and size it has now.
void fitOnScreen(QWidget& window);

// Fits the window onto its screen the first time it shows, and once more
// when its frame first becomes known, where a window system tells the frame
// only by the window's first paint.
void fitOnScreenWhenShown(QWidget& window);
