#pragma once

#include "widgets/opener.h"

#include <QDialog>

// The list of every key the windows answer, read from the table of keys: under
// each window's name its keys and what they do, in a small window over the
// window it was asked from. It holds nothing up; Esc or its close button
// closes it, and that window becomes active again. Its object name is keyList,
// its labels' keyWindow (a window's name), keys and keyAction.
class KeyListWindow : public QDialog {
    Q_OBJECT

public:
    explicit KeyListWindow(QWidget* owner);

    // Shows the list over the active window and activates it, or brings it
    // forward where it shows already.
    void showOverActiveWindow();

protected:
    bool event(QEvent* event) override;
    void reject() override;

private:
    Opener opener_;
};
