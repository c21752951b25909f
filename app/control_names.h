#pragma once

#include <QWidget>

#include <span>

// What assistive technology calls a window's control, found by its object
// name, and what it says of it where its caption does not (none: nothing
// more). A control whose caption names it, such as a button, needs no name.
struct ControlName {
    const char* object;
    const char* name;
    const char* description = nullptr;
};

// Names the window's controls, and their parts that a screen reader reaches:
// the field that takes a control's focus, a combo box's field and list. An
// object name not among the window's controls is a fault of the program.
void nameControls(QWidget& window, std::span<const ControlName> names);
