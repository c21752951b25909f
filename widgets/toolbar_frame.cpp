/*
 * Clears and sets the toolbar attribute at each new native window id, so that setting it counts as
 * a change.
 */
#include "widgets/toolbar_frame.h"

#include <QEvent>
#include <QWidget>

void askForToolbarFrame(QWidget& window, const QEvent& event)
{
    if (event.type() != QEvent::WinIdChange)
        return;
    window.setAttribute(Qt::WA_X11NetWmWindowTypeToolBar, false);
    window.setAttribute(Qt::WA_X11NetWmWindowTypeToolBar, true);
}
