#pragma once

#include <QColor>
#include <QRect>

class QPainter;

// Every frame and mark the views draw over their cells and pixels, each kind
// with a look no other shares, so that several on one cell still read apart
// and over any fill: the grid's painter and the glyph table take them from
// here alone.

// A change since the load. In the grid, a frame along the inside of each
// changed cell's edges, where the texts do not reach, this wide, in a colour
// that stands out on white, on black and on the selection alike.
inline constexpr int ChangeMarkWidth = 2;
inline constexpr QRgb ChangeMarkColour = 0xFFFF4000;
void drawChangeMark(QPainter& painter, const QRect& cell);
// In the glyph table, a tint of the pixel that both levels of grey tell
// apart: pink for a white one, dark red for a black one.
QRgb changedPixelColour(bool white);

// The bytes the last search found: one thin line round each run of their cells
// along a grid row, or of their pixels in a glyph, on the run's outermost
// pixels, over the outer half of a change's frame, which still shows within it,
// and under the focus frame's dots; green, which neither the marks, the
// selection nor the glyph table's gap lines are.
inline constexpr int FoundFrameWidth = 1;
inline constexpr QRgb FoundFrameColour = 0xFF00B000;
// The sides of a cell or pixel across which its run goes on, where the frame
// has no line.
struct OpenSides {
    bool left = false;
    bool top = false;
    bool right = false;
    bool bottom = false;
};
// Where the run goes on to the right, its top and bottom lines reach `gap`
// pixels past the cell, over the line between it and the next.
void drawFoundFrame(QPainter& painter, const QRect& cell, OpenSides open, int gap);

// The glyph a user went to by its character: a frame of this width round the
// whole glyph, over its outermost pixels, in a blue that no other frame, mark
// or gap line has, broken into dashes so that it reads apart from the found
// frame's solid line even where it covers one.
inline constexpr int TargetFrameWidth = 2;
inline constexpr QRgb TargetFrameColour = 0xFF2060FF;
void drawTargetFrame(QPainter& painter, const QRect& glyph);

// A character of the text preview that the font has no glyph for: an empty
// cell with a line round it in this grey.
inline constexpr QRgb MissingGlyphFrameColour = 0xFF909090;

// The keyboard's focus: the classic dotted frame, every other pixel of the
// cell's edge inverted, so that it shows over whatever the cell was painted
// with, the frames above included.
void drawFocusFrame(QPainter& painter, const QRect& cell);
