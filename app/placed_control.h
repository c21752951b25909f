#pragma once

#include "app/window_layout.h"

#include <QString>
#include <QWidget>

#include <span>
#include <utility>

// The window's control of that name, made from `arguments` at its place in
// `parent` with its caption, as the window was laid out.
template <typename Control, typename... Arguments>
Control* makeControl(QWidget* parent, std::span<const ControlPlace> places, const char* name, Arguments&&... arguments)
{
    const ControlPlace& place = controlPlace(places, name);
    auto* control = new Control(std::forward<Arguments>(arguments)..., parent);
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(place.place);
    if constexpr (requires { control->setText(QString()); }) {
        if (place.caption != nullptr)
            control->setText(QString::fromUtf8(place.caption));
    }
    return control;
}
