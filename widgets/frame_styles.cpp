/*
 * Paints each mark as plain filled rectangles, straight onto the caller's painter. The functions
 * keep no state and don't call each other, so the caller's order of calls decides which mark
 * covers which. The focus frame alone depends on what is already painted, since it inverts those
 * pixels, and so belongs after the others.
 */
#include "widgets/frame_styles.h"

#include <QPainter>

#include <algorithm>

void drawChangeMark(QPainter& painter, const QRect& cell)
{
    const QColor colour = QColor::fromRgb(ChangeMarkColour);
    // The top and bottom strips take the full width and the side strips only the rows between, so
    // no pixel is filled twice. QRect's right() and bottom() are the last pixels inside: a 10 by
    // 10 cell at 0,0 gives inner edges 2 and 7, and strips at 0 to 1 and 8 to 9.
    const QRect inner = cell.adjusted(ChangeMarkWidth, ChangeMarkWidth, -ChangeMarkWidth, -ChangeMarkWidth);
    painter.fillRect(QRect(cell.topLeft(), QPoint(cell.right(), inner.top() - 1)), colour);
    painter.fillRect(QRect(QPoint(cell.left(), inner.bottom() + 1), cell.bottomRight()), colour);
    painter.fillRect(QRect(QPoint(cell.left(), inner.top()), QPoint(inner.left() - 1, inner.bottom())), colour);
    painter.fillRect(QRect(QPoint(inner.right() + 1, inner.top()), QPoint(cell.right(), inner.bottom())), colour);
}

QRgb changedPixelColour(bool white)
{
    return white ? qRgb(255, 160, 160) : qRgb(150, 0, 0);
}

void drawFoundFrame(QPainter& painter, const QRect& cell, OpenSides open, int gap)
{
    const QColor colour = QColor::fromRgb(FoundFrameColour);
    const int across = cell.width() + (open.right ? gap : 0);
    if (!open.top)
        painter.fillRect(cell.left(), cell.top(), across, FoundFrameWidth, colour);
    if (!open.bottom)
        painter.fillRect(cell.left(), cell.bottom() + 1 - FoundFrameWidth, across, FoundFrameWidth, colour);
    if (!open.left)
        painter.fillRect(cell.left(), cell.top(), FoundFrameWidth, cell.height(), colour);
    if (!open.right)
        painter.fillRect(cell.right() + 1 - FoundFrameWidth, cell.top(), FoundFrameWidth, cell.height(), colour);
}

// Dashes of twice the width, a gap as long between them, from each corner on.
void drawTargetFrame(QPainter& painter, const QRect& glyph)
{
    const QColor colour = QColor::fromRgb(TargetFrameColour);
    constexpr int Dash = 2 * TargetFrameWidth;
    const int width = std::min(TargetFrameWidth, glyph.width());
    const int height = std::min(TargetFrameWidth, glyph.height());
    // A glyph 18 wide gets dashes at 0 to 3 and 8 to 11, and a last one cut to 16 to 17.
    for (int x = glyph.left(); x <= glyph.right(); x += 2 * Dash) {
        const int length = std::min(Dash, glyph.right() + 1 - x);
        painter.fillRect(x, glyph.top(), length, height, colour);
        painter.fillRect(x, glyph.bottom() + 1 - height, length, height, colour);
    }
    for (int y = glyph.top(); y <= glyph.bottom(); y += 2 * Dash) {
        const int length = std::min(Dash, glyph.bottom() + 1 - y);
        painter.fillRect(glyph.left(), y, width, length, colour);
        painter.fillRect(glyph.right() + 1 - width, y, width, length, colour);
    }
}

void drawFocusFrame(QPainter& painter, const QRect& cell)
{
    // This mode inverts what is there, whatever the source colour. A pixel drawn twice would be
    // back as it was, so the second loop leaves out the top and bottom rows.
    painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    const auto dot = [&](int x, int y) {
        if ((x - cell.left() + y - cell.top()) % 2 == 0)
            painter.fillRect(x, y, 1, 1, Qt::black);
    };
    for (int x = cell.left(); x <= cell.right(); ++x) {
        dot(x, cell.top());
        dot(x, cell.bottom());
    }
    for (int y = cell.top() + 1; y < cell.bottom(); ++y) {
        dot(cell.left(), y);
        dot(cell.right(), y);
    }
    // Left in the inverting mode, the painter would invert for the caller too. This sets the
    // default mode, whatever was set before.
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}
