// The table of keys and the shortcuts both windows bind from it.
#include "app/glyph_window.h"
#include "app/key_table.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/qt_printers.h"

#include <QShortcut>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <utility>

namespace {

std::string textOf(const KeyEntry& entry)
{
    return std::string(keyWindowName(entry.window)) + ": " + entry.keys;
}

// A command's keys are written as Qt names them, so that what the table says is
// what it binds.
TEST(KeyTable, EachCommandHasOneEntryWhoseKeysAreQtsOwnNames)
{
    std::set<KeyCommand> commands;
    for (const KeyEntry& entry : keyTable()) {
        EXPECT_STRNE(entry.action, "") << textOf(entry);
        if (!entry.command)
            continue;
        EXPECT_TRUE(commands.insert(*entry.command).second) << textOf(entry) << " binds a command bound before";
        for (const QString& key : QString::fromLatin1(entry.keys).split(QStringLiteral(", "))) {
            const QKeySequence read = QKeySequence::fromString(key, QKeySequence::PortableText);
            EXPECT_FALSE(read.isEmpty()) << textOf(entry);
            EXPECT_EQ(read.toString(QKeySequence::PortableText), key) << textOf(entry);
        }
    }
    for (const KeyWindow window : {KeyWindow::Both, KeyWindow::Main, KeyWindow::Glyphs, KeyWindow::Find}) {
        EXPECT_TRUE(std::ranges::any_of(keyTable(), [window](const KeyEntry& entry) { return entry.window == window; }))
            << keyWindowName(window);
    }
}

class KeyTableInWindows : public MainWindowTest {
protected:
    GlyphWindow& glyphs() { return *childNamed<GlyphWindow>(*form, "glyphWindow"); }

    void openGlyphs()
    {
        QTest::keySequence(form.get(), QKeySequence(Qt::CTRL | Qt::Key_G));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&glyphs()));
        activate(glyphs());
    }
    static void activate(QWidget& window)
    {
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }));
    }
};

// Every shortcut either window has is a command of the table, bound in a
// window the table names for it, and every command is bound there once: a
// key bound past the table fails here.
TEST_F(KeyTableInWindows, EveryShortcutOfTheWindowsIsOneTheTableGivesThem)
{
    load(fileWith(patternBytes(0x400)));
    openGlyphs();

    // The find window binds none: its owner's keys work over it.
    const std::map<const QWidget*, std::pair<const char*, std::set<KeyWindow>>> windows = {
        {form.get(), {"the main window", {KeyWindow::Both, KeyWindow::Main}}},
        {&glyphs(), {"the glyph window", {KeyWindow::Both, KeyWindow::Glyphs}}},
        {childNamed<QWidget>(*form, "findBar"), {"the find window", {}}},
    };
    std::map<std::pair<const QWidget*, const KeyEntry*>, int> bound;
    for (const QShortcut* shortcut : form->findChildren<QShortcut*>()) {
        const std::string keys = QKeySequence::listToString(shortcut->keys()).toStdString();
        const QWidget* owner = qobject_cast<QWidget*>(shortcut->parent())->window();
        const auto window = windows.find(owner);
        if (window == windows.end()) {
            EXPECT_NE(qobject_cast<const QFileDialog*>(owner), nullptr) << keys << " is bound in another window";
            continue; // Qt's own file dialog binds keys of its own
        }
        const KeyEntry* found = nullptr;
        for (const KeyEntry& entry : keyTable())
            if (entry.command && window->second.second.contains(entry.window) && boundKeys(entry) == shortcut->keys())
                found = &entry;
        ASSERT_NE(found, nullptr) << keys << " of " << window->second.first << " is not in the table";
        ++bound[{window->first, found}];
    }
    for (const KeyEntry& entry : keyTable()) {
        if (!entry.command)
            continue;
        for (const auto& [window, named] : windows) {
            const int expected = named.second.contains(entry.window) ? 1 : 0;
            const auto count = bound.find({window, &entry});
            EXPECT_EQ(count == bound.end() ? 0 : count->second, expected) << textOf(entry) << " in " << named.first;
        }
    }
}

} // namespace
