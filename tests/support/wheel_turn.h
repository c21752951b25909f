#pragma once

#include <QApplication>
#include <QPointF>
#include <QSpontaneKeyEvent>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

// Turns the wheel over `point` of `widget` by `delta` eighths of a degree
// (120 a notch; negative toward the user). The event goes to the widget's
// window, which hands it to the widget under the point and on to its parents
// while they leave it, as with the window system's own: it is marked as coming
// from there, since Qt passes on no wheel event the program made itself.
inline void turnWheel(QWidget* widget, const QPointF& point, int delta)
{
    QWidget* window = widget->window();
    const QPointF inWindow = widget->mapTo(window, point);
    QWheelEvent event(inWindow, window->mapToGlobal(inWindow), {}, {0, delta}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&event);
    QApplication::instance()->notify(window->windowHandle(), &event);
}
