// The editing keys as any window of the program binds them, over its edit
// fields and its other controls.
#include "app/edit_keys.h"
#include "editor/image_editor.h"
#include "tests/support/faulty_file_access.h"
#include "tests/support/temporary_folder.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

// A window with an edit field of each kind beside a button, over an editor
// that has flipped one bit.
class EditKeys : public testing::Test {
protected:
    EditKeys() : editor(files)
    {
        if (editor.load(folder.write("image.bin", std::vector<std::uint8_t>(200))) != FileOutcome::Done)
            throw std::runtime_error("the image did not load");
        editor.setReadOnly(false);
        editor.flipBit(0, 0);
        combo->setEditable(true);
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* control : std::initializer_list<QWidget*>{field, spin, combo, button})
            layout->addWidget(control);
        bindEditKeys(window, editor, [this](const ChangedBytes& changed) { shown.push_back(changed.first); });
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // The shortcut that `keys` reach.
    QShortcut* shortcutOf(const QKeySequence& keys)
    {
        for (QShortcut* shortcut : window.findChildren<QShortcut*>())
            if (shortcut->keys().contains(keys))
                return shortcut;
        throw std::logic_error("no shortcut for " + keys.toString().toStdString());
    }

    std::uint8_t firstByte() const { return editor.bytes()[0]; }

    TemporaryFolder folder;
    FaultyFileAccess files;
    ImageEditor editor;
    std::vector<std::size_t> shown; // the first byte of each change undone or redone, as the window is asked to show it
    QWidget window;
    QLineEdit* field = new QLineEdit;
    QSpinBox* spin = new QSpinBox;
    QComboBox* combo = new QComboBox;
    QPushButton* button = new QPushButton("button");
};

// Where a field does not take a key itself, as a desktop whose redo is
// Ctrl+Shift+Z alone lets Ctrl+Y through, the shortcut hands undo and redo on
// to the field: only outside the fields do they reach the image.
TEST_F(EditKeys, UndoAndRedoReachingTheWindowInAFieldAreTheFieldsOwn)
{
    struct Case {
        const char* what;
        QWidget* focus;
        std::function<QString()> text;
    };
    const Case cases[] = {
        {"a line edit", field, [this] { return field->text(); }},
        {"a spin box", spin, [this] { return spin->text(); }},
        {"an editable combo box", combo, [this] { return combo->currentText(); }},
    };
    for (const Case& c : cases) {
        c.focus->setFocus();
        const QString before = c.text();
        QTest::keyClicks(QApplication::focusWidget(), "7");
        ASSERT_NE(c.text(), before) << c.what;
        const QString typed = c.text();
        emit shortcutOf(QKeySequence(Qt::CTRL | Qt::Key_Z))->activated();
        EXPECT_EQ(c.text(), before) << c.what;
        emit shortcutOf(QKeySequence(Qt::CTRL | Qt::Key_Y))->activated();
        EXPECT_EQ(c.text(), typed) << c.what;
        EXPECT_EQ(firstByte(), 1) << c.what;
    }
    button->setFocus();
    emit shortcutOf(QKeySequence(Qt::CTRL | Qt::Key_Z))->activated();
    EXPECT_EQ(firstByte(), 0);
    emit shortcutOf(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z))->activated();
    EXPECT_EQ(firstByte(), 1);
}

// The keys themselves: in a field its own text undo takes them first.
TEST_F(EditKeys, TheKeysUndoTheImageOutsideTheFieldsAndToggleTheMarks)
{
    struct Case {
        QKeySequence keys;
        std::uint8_t onButton;
    };
    const Case cases[] = {{QKeySequence(Qt::CTRL | Qt::Key_Z), 0},
                          {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), 1},
                          {QKeySequence(Qt::CTRL | Qt::Key_Z), 0},
                          {QKeySequence(Qt::CTRL | Qt::Key_Y), 1}};
    for (const Case& c : cases) {
        for (QWidget* focus : std::initializer_list<QWidget*>{field, spin, combo}) {
            focus->setFocus();
            const std::uint8_t before = firstByte();
            QTest::keySequence(QApplication::focusWidget(), c.keys);
            EXPECT_EQ(firstByte(), before) << focus->metaObject()->className();
        }
        button->setFocus();
        QTest::keySequence(button, c.keys);
        EXPECT_EQ(firstByte(), c.onButton) << c.keys.toString().toStdString();
    }
    // Each undo and redo asks the window to show the byte it changed.
    EXPECT_EQ(shown, (std::vector<std::size_t>{0, 0, 0, 0}));
    for (const bool on : {true, false}) {
        QTest::keySequence(button, QKeySequence(Qt::CTRL | Qt::Key_D));
        EXPECT_EQ(editor.showsChanges(), on);
    }
}

} // namespace
