#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

// A key held down: the window system repeats it as pairs of presses and
// releases marked as repeats, then sends one real release.
inline void sendKey(QWidget* widget, QEvent::Type type, int key, bool repeat)
{
    QKeyEvent event(type, key, Qt::NoModifier, QString(), repeat);
    QApplication::sendEvent(widget, &event);
}

// One repeat of a key that is being held.
inline void repeatKey(QWidget* widget, int key)
{
    sendKey(widget, QEvent::KeyRelease, key, true);
    sendKey(widget, QEvent::KeyPress, key, true);
}
