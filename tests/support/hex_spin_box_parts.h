#pragma once

#include "widgets/hex_spin_box.h"
#include "widgets/scale_panel.h"

#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

// The offset box's own parts, found by the names the box gives them, so that a
// test can press its buttons, type into it and run its hold timers.
class SpinEditParts {
public:
    explicit SpinEditParts(HexSpinBox& edit) : edit_(edit) {}

    // "up", "down" or "scale".
    QToolButton* button(const char* name) const { return edit_.findChild<QToolButton*>(name); }
    QLineEdit* editor() const { return edit_.findChild<QLineEdit*>("editor"); }
    ScalePanel* scale() const { return edit_.findChild<ScalePanel*>(); }
    // "holdDelay" or "holdRepeat".
    QTimer* timer(const char* name) const { return edit_.findChild<QTimer*>(name); }

    // Lets a running hold timer's time run out.
    void elapse(const char* name) const
    {
        QTimer* running = timer(name);
        ASSERT_TRUE(running->isActive()) << name;
        QMetaObject::invokeMethod(running, "timeout");
    }

private:
    HexSpinBox& edit_;
};
