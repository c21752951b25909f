#include "app/name_dialog.h"

#include "app/control_names.h"
#include "app/placed_control.h"
#include "app/window_font.h"
#include "app/window_layout.h"
#include "widgets/guarded.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using NameDialogLayout::Controls;

constexpr int NameLength = 24;

constexpr ControlName Names[] = {{"nameField", "Name", "The favourite's name"}};

// Neither button is the default one: Enter presses only the focused button.
QPushButton* makeButton(QWidget* parent, const char* name)
{
    auto* button = makeControl<QPushButton>(parent, Controls, name);
    button->setAutoDefault(false);
    return button;
}

} // namespace

NameDialog::NameDialog(QWidget* owner)
    : ModalDialog(owner), nameField_(makeControl<QLineEdit>(this, Controls, "nameField"))
{
    setObjectName(QStringLiteral("nameDialog"));
    // A title bar without buttons; the window system's close command still
    // closes it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Only the main window's own closing ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(QStringLiteral("Question ..."));
    setFont(windowFont());
    resize(NameDialogLayout::Client);

    makeControl<QLabel>(this, Controls, "nameLabel");
    nameField_->setMaxLength(NameLength);
    QPushButton* ok = makeButton(this, "okButton");
    QPushButton* cancel = makeButton(this, "cancelButton");

    setTabOrder(nameField_, ok);
    setTabOrder(ok, cancel);
    nameControls(*this, Names);

    // OK closes only with a name in the field; Cancel closes it as it is.
    connect(ok, &QPushButton::clicked, this, guard([this](bool) {
                if (!nameField_->text().isEmpty())
                    dismiss();
            }));
    connect(cancel, &QPushButton::clicked, this, guard([this](bool) { dismiss(); }));
}

QString NameDialog::askName()
{
    showModal();
    return nameField_->text();
}
