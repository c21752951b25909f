#include "app/edit_keys.h"

#include "app/key_table.h"
#include "widgets/guarded.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QShortcut>

#include <functional>

namespace {

// The edit field that has the focus, if any: a line edit, or the one of a spin
// box or an editable combo box.
QLineEdit* focusedField()
{
    QWidget* focus = QApplication::focusWidget();
    if (auto* field = qobject_cast<QLineEdit*>(focus))
        return field;
    if (auto* combo = qobject_cast<QComboBox*>(focus))
        return combo->lineEdit();
    if (qobject_cast<QAbstractSpinBox*>(focus) != nullptr)
        return focus->findChild<QLineEdit*>();
    return nullptr;
}

// A field takes the platform's own undo keys before any shortcut sees them;
// the other keys bound here reach the shortcut, which hands them on to the
// field, so that no key undoes the image while the user edits a text.
void bindUndoKey(QWidget& window, KeyCommand command, void (QLineEdit::*ofField)(), std::function<void()> ofImage)
{
    auto* shortcut = keyShortcut(command, window);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, &window, guard([ofField, ofImage = std::move(ofImage)] {
                         if (QLineEdit* field = focusedField())
                             (field->*ofField)();
                         else
                             ofImage();
                     }));
}

} // namespace

void bindEditKeys(QWidget& window, ImageEditor& editor, const std::function<void(const ChangedBytes&)>& show)
{
    bindUndoKey(window, KeyCommand::Undo, &QLineEdit::undo, [&editor, show] {
        if (const auto changed = editor.undo())
            show(*changed);
    });
    bindUndoKey(window, KeyCommand::Redo, &QLineEdit::redo, [&editor, show] {
        if (const auto changed = editor.redo())
            show(*changed);
    });
    auto* marks = keyShortcut(KeyCommand::Marks, window);
    marks->setContext(Qt::WindowShortcut);
    QObject::connect(marks, &QShortcut::activated, &window,
                     guard([&editor] { editor.setShowsChanges(!editor.showsChanges()); }));
}
