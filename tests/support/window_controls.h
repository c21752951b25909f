/*
 * Gives tests typed pointers to the controls of the main window and of its name dialog. Both
 * structs look up their controls by object name through childNamed while they are being
 * constructed, so a renamed or retyped control stops the test there and not at its first use. The
 * structs own nothing: the pointers hold only while the window or dialog lives.
 */
#pragma once

#include "app/main_window.h"
#include "app/name_dialog.h"
#include "widgets/editable_combo_box.h"
#include "widgets/grid_widget.h"
#include "widgets/hex_spin_box.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

#include <stdexcept>
#include <string>

// The child of `parent` with that object name and type; a test that asks for a
// missing one stops there.
template <typename Control>
Control* childNamed(const QObject& parent, const char* name)
{
    // The search goes through all descendants, not only direct children, so controls inside a
    // panel are found too. A control of the right name but another type gives null, just as a
    // missing one does.
    auto* child = parent.findChild<Control*>(QString::fromLatin1(name));
    if (!child)
        throw std::logic_error(std::string("no control named ") + name);
    return child;
}

// The name dialog's controls, as a test reaches them.
struct NameDialogControls {
    // Takes the dialog by reference, so it can't be null, and stores its address beside the
    // controls found in it.
    explicit NameDialogControls(NameDialog& shown)
        : dialog(&shown), nameLabel(childNamed<QLabel>(shown, "nameLabel")),
          nameField(childNamed<QLineEdit>(shown, "nameField")), okButton(childNamed<QPushButton>(shown, "okButton")),
          cancelButton(childNamed<QPushButton>(shown, "cancelButton"))
    {
    }

    NameDialog* dialog;
    QLabel* nameLabel;
    QLineEdit* nameField;
    QPushButton* okButton;
    QPushButton* cancelButton;
};

// The main window's controls, as a test reaches them.
struct MainWindowControls {
    // A const window is enough, since findChild is a const method that still returns pointers
    // through which the controls can be changed.
    explicit MainWindowControls(const MainWindow& window)
        : grid(childNamed<GridWidget>(window, "grid")), statusBar(childNamed<QStatusBar>(window, "statusBar")),
          viewPanel(childNamed<QFrame>(window, "viewPanel")),
          pixelModeBox(childNamed<QCheckBox>(window, "pixelModeBox")),
          offsetBox(childNamed<HexSpinBox>(window, "offsetBox")),
          offsetLabel(childNamed<QLabel>(window, "offsetLabel")),
          readOnlyBox(childNamed<QCheckBox>(window, "readOnlyBox")),
          favouritesBox(childNamed<EditableComboBox>(window, "favouritesBox")),
          addButton(childNamed<QPushButton>(window, "addButton")), filePanel(childNamed<QFrame>(window, "filePanel")),
          saveAsButton(childNamed<QPushButton>(window, "saveAsButton")),
          loadButton(childNamed<QPushButton>(window, "loadButton")),
          nameDialog(childNamed<NameDialog>(window, "nameDialog"))
    {
    }

    // The initializers run in the order of these declarations, so with several controls missing
    // the exception names the first of them here.
    GridWidget* grid;
    QStatusBar* statusBar;
    QFrame* viewPanel;
    QCheckBox* pixelModeBox;
    HexSpinBox* offsetBox;
    QLabel* offsetLabel;
    QCheckBox* readOnlyBox;
    EditableComboBox* favouritesBox;
    QPushButton* addButton;
    QFrame* filePanel;
    QPushButton* saveAsButton;
    QPushButton* loadButton;
    // Found like the other controls, so the dialog must already exist as a descendant of the
    // window when this struct is built, shown or not.
    NameDialog* nameDialog;
};
