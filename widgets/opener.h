#pragma once

#include <QPointer>
#include <QWidget>

// The window a small window was opened from, which becomes the active window
// again when the small window closes, with the focus on its control that had
// it, even without a window manager to hand it back.
class Opener {
public:
    // Remembers the active window; while `self` is the active one, the window
    // remembered before stays.
    void remember(const QWidget& self);
    // The window remembered, or `fallback` where there is none or it has gone.
    QWidget& window(QWidget& fallback) const;
    void activate(QWidget& fallback) const { window(fallback).activateWindow(); }

private:
    QPointer<QWidget> window_;
};
