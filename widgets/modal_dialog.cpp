#include "widgets/modal_dialog.h"

#include <QAbstractButton>
#include <QKeyEvent>

ModalForm::ModalForm(QWidget* owner) : QDialog(owner) {}

void ModalForm::ShowModal()
{
    exec();
}

void ModalForm::Close()
{
    reject();
}

void ModalForm::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (auto* button = qobject_cast<QAbstractButton*>(focusWidget()))
            button->click();
        break;
    default:
        QDialog::keyPressEvent(event);
    }
}

void ModalForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // QDialog centres itself again at every showing unless it was placed.
    setAttribute(Qt::WA_Moved);
}
