#pragma once

#include "widgets/modal_dialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The dialog that asks for a favourite's name. It is made once, hidden, and
// shown again for every name, with the name typed last still in its field.
class TForm2 : public ModalForm {
    Q_OBJECT

public:
    explicit TForm2(QWidget* parent = nullptr);

    QLabel* Label1;
    QLineEdit* Edit1;
    QPushButton* Button1;
    QPushButton* Button2;

private:
    void Button1Click();
    void Button2Click();
};

extern TForm2* Form2;
