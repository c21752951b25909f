#include "widgets/modal_dialog.h"

#include "widgets/toolbar_frame.h"

#include <QAbstractButton>
#include <QKeyEvent>

ModalDialog::ModalDialog(QWidget* owner) : QDialog(owner)
{
    frameAsToolbar(*this);
}

void ModalDialog::showModal()
{
    exec();
}

void ModalDialog::dismiss()
{
    reject();
}

void ModalDialog::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // When the focus is on something other than a button, or nowhere, the cast gives null and
        // Enter is swallowed.
        if (auto* button = qobject_cast<QAbstractButton*>(focusWidget()))
            button->click();
        break;
    default:
        QDialog::keyPressEvent(event);
    }
}

void ModalDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // QDialog centres itself again at every showing unless it was placed.
    setAttribute(Qt::WA_Moved);
}
