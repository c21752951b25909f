#include "app/edit_keys.h"

#include "widgets/guarded.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QShortcut>

#include <functional>
#include <initializer_list>

namespace {

// The platform's keys for `standard` and the ones every desktop's users know.
QList<QKeySequence> keysOf(QKeySequence::StandardKey standard, std::initializer_list<QKeySequence> usual)
{
    QList<QKeySequence> keys = QKeySequence::keyBindings(standard);
    for (const QKeySequence& key : usual)
        if (!keys.contains(key))
            keys.append(key);
    return keys;
}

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
void bindUndoKey(QWidget& window, const QList<QKeySequence>& keys, void (QLineEdit::*ofField)(),
                 std::function<void()> ofImage)
{
    auto* shortcut = new QShortcut(&window);
    shortcut->setKeys(keys);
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
    bindUndoKey(window, keysOf(QKeySequence::Undo, {QKeySequence(Qt::CTRL | Qt::Key_Z)}), &QLineEdit::undo,
                [&editor, show] {
                    if (const auto changed = editor.undo())
                        show(*changed);
                });
    bindUndoKey(window,
                keysOf(QKeySequence::Redo,
                       {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)}),
                &QLineEdit::redo, [&editor, show] {
                    if (const auto changed = editor.redo())
                        show(*changed);
                });
    auto* marks = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_D), &window);
    marks->setContext(Qt::WindowShortcut);
    QObject::connect(marks, &QShortcut::activated, &window,
                     guard([&editor] { editor.setShowsChanges(!editor.showsChanges()); }));
}
