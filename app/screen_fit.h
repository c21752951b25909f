#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

// Where a window whose client area was laid out at `laidOut`, inside a frame
// of `frame`, goes so that the whole frame is within `available`: where it
// fits, where it was laid out; otherwise moved no further than needed, and
// shrunk to `available` where it is larger. The client area it then has.
QRect fittedOnScreen(const QRect& laidOut, const QMargins& frame, const QRect& available);

// Moves and resizes the window so that its whole frame is within its screen's
// available area, from the place and size it has now.
void fitOnScreen(QWidget& window);

// Fits the window onto its screen the first time it shows, and once more
// when its frame first becomes known, where a window system tells the frame
// only by the window's first paint.
void fitOnScreenWhenShown(QWidget& window);
