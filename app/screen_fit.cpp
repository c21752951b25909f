/*
 * Keeps a window's whole frame on the screen by working on the outer rectangle: the frame margins
 * are added, the result is shrunk and moved, and the margins are taken off again. fitOnScreen
 * measures those margins from the live window and leaves the arithmetic to fittedOnScreen.
 */
#include "app/screen_fit.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

QRect fittedOnScreen(const QRect& laidOut, const QMargins& frame, const QRect& available)
{
    QRect outer = laidOut.marginsAdded(frame);
    // Shrinking comes before moving, so that meeting one edge cannot cross the opposite one: with
    // 0 to 99 available, a left of 30 and width of 120 become width 100, then left 0.
    outer.setWidth(std::min(outer.width(), available.width()));
    outer.setHeight(std::min(outer.height(), available.height()));
    if (outer.right() > available.right())
        outer.moveRight(available.right());
    if (outer.bottom() > available.bottom())
        outer.moveBottom(available.bottom());
    if (outer.left() < available.left())
        outer.moveLeft(available.left());
    if (outer.top() < available.top())
        outer.moveTop(available.top());
    return outer.marginsRemoved(frame);
}

void fitOnScreen(QWidget& window)
{
    const QRect client = window.geometry();
    const QRect frameRect = window.frameGeometry();
    const QMargins frame(client.left() - frameRect.left(), client.top() - frameRect.top(),
                         frameRect.right() - client.right(), frameRect.bottom() - client.bottom());
    const QRect fitted = fittedOnScreen(client, frame, window.screen()->availableGeometry());
    if (fitted != client)
        window.setGeometry(fitted);
}
