#pragma once

#include <QApplication>
#include <QPointF>
#include <QSpontaneKeyEvent>
#include <QWheelEvent>
#include <QWidget>

// Turns the wheel over `point` of `widget` by `delta` eighths of a degree
// (120 a notch; negative toward the user). Delivered as QTest delivers its
// mouse events, as from the window system, so that Qt passes it on to the parent
// when the widget leaves it; sendEvent would mark it as made by the program, and
// Qt never passes those on.
inline void turnWheel(QWidget* widget, const QPointF& point, int delta)
{
    QWheelEvent event(point, widget->mapToGlobal(point), {}, {0, delta}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&event);
    QApplication::instance()->notify(widget, &event);
}
