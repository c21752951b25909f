#include "widgets/busy_cursor.h"

#include <QCursor>
#include <QGuiApplication>

// The work runs before the event loop would send the cursor to the window
// system, so it is sent at once.
BusyCursor::BusyCursor()
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    QGuiApplication::sync();
}

BusyCursor::~BusyCursor()
{
    QGuiApplication::restoreOverrideCursor();
}
