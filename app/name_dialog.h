#pragma once

#include "widgets/modal_dialog.h"

class QLineEdit;

// The dialog that asks for a favourite's name. It is made once, hidden, and
// shown again for every name, with the name typed last still in its field.
// Its controls carry object names: nameLabel, nameField, okButton, cancelButton.
class NameDialog : public ModalDialog {
    Q_OBJECT

public:
    explicit NameDialog(QWidget* owner = nullptr);

    // Shows the dialog and returns what its name field holds once it has
    // closed, whichever way it closed.
    QString askName();

private:
    QLineEdit* nameField_;
};
