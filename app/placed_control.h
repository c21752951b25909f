#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

// A window's control at its place in its parent, as the window was laid out.
template <typename Control>
Control* makeControl(QWidget* parent, const QRect& place)
{
    auto* control = new Control(parent);
    control->setGeometry(place);
    return control;
}

template <typename Control>
Control* makeControl(QWidget* parent, const QRect& place, const QString& caption)
{
    auto* control = makeControl<Control>(parent, place);
    control->setText(caption);
    return control;
}
