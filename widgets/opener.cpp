#include "widgets/opener.h"

#include <QApplication>

void Opener::remember(const QWidget& self)
{
    QWidget* active = QApplication::activeWindow();
    if (active && active != &self)
        window_ = active;
}

QWidget& Opener::window(QWidget& fallback) const
{
    return window_ ? *window_ : fallback;
}
