#pragma once

#include "app/name_dialog.h"
#include "tests/support/modal_answers.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

// Answers the name dialog with what a person does in it; `steps` should close it.
inline ModalAnswers::Answer nameDialog(std::function<void(TForm2&)> steps)
{
    return [steps = std::move(steps)](QWidget* dialog) {
        ASSERT_EQ(dialog, Form2) << "a " << dialog->metaObject()->className() << " showed instead";
        steps(*Form2);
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
    return nameDialog([name](TForm2& dialog) {
        dialog.Edit1->selectAll();
        QTest::keyClick(dialog.Edit1, Qt::Key_Delete);
        typeText(dialog.Edit1, name);
        QTest::mouseClick(dialog.Button1, Qt::LeftButton);
    });
}
