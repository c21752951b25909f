#pragma once

#include "tests/support/modal_answers.h"
#include "tests/support/window_controls.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

// Answers the name dialog with what a person does in it; `steps` should close it.
inline ModalAnswers::Answer nameDialog(std::function<void(const NameDialogControls&)> steps)
{
    return [steps = std::move(steps)](QWidget* dialog) {
        auto* shown = qobject_cast<NameDialog*>(dialog);
        ASSERT_TRUE(shown && qobject_cast<MainWindow*>(shown->parentWidget()))
            << "a " << dialog->metaObject()->className() << " showed instead of the main window's name dialog";
        steps(NameDialogControls(*shown));
    };
}

// Types any characters, one key each; QTest::keyClicks knows only ASCII ones.
inline void typeText(QWidget* widget, const QString& text)
{
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(character), Qt::NoModifier);
}

// Replaces the name in the field with `name`, typed, and clicks OK.
inline ModalAnswers::Answer typeNameAndOk(const QString& name)
{
    return nameDialog([name](const NameDialogControls& dialog) {
        dialog.nameField->selectAll();
        QTest::keyClick(dialog.nameField, Qt::Key_Delete);
        typeText(dialog.nameField, name);
        QTest::mouseClick(dialog.okButton, Qt::LeftButton);
    });
}
