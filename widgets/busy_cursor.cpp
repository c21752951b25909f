#include "widgets/busy_cursor.h"

#include <QCursor>
#include <QGuiApplication>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

namespace {

// The work runs before the event loop would send the cursor to an X server,
// so it is sent at once. Syncing with the window system would do it too, but
// would run the events waiting, the user's among them: a drop loading another
// image before the work began on the one it was asked for. Windows sets a
// cursor as it is asked.
void sendCursorNow()
{
#if QT_CONFIG(xcb)
    // The offscreen platform answers as X11 with no connection.
    if (const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        if (xcb_connection_t* connection = x11->connection())
            xcb_flush(connection);
#endif
}

} // namespace

BusyCursor::BusyCursor()
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    sendCursorNow();
}

BusyCursor::~BusyCursor()
{
    QGuiApplication::restoreOverrideCursor();
}
