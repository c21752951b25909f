#pragma once

#include <QDialog>

// A dialog shown modally and only hidden when it closes, so that it keeps what it
// holds from one showing to the next, the focus included. It has no default and
// no cancel button: Enter presses a button only when that button has the focus,
// and Esc does nothing. It opens centred over its owner the first time and
// afterwards where it was last, in a toolbar's frame (see frameAsToolbar).
class ModalDialog : public QDialog {
    Q_OBJECT

public:
    explicit ModalDialog(QWidget* owner = nullptr);

    // Shows the dialog and returns once it has closed, whichever way it closed.
    void showModal();
    void dismiss();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
};
