// The table of keys, the shortcuts both windows bind from it, and the list of
// keys that F1 shows from either window.
#include "app/glyph_window.h"
#include "app/key_list_window.h"
#include "app/key_table.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/qt_printers.h"

#include <QLabel>
#include <QShortcut>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <utility>

namespace {

const QKeySequence F1(Qt::Key_F1);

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
    KeyListWindow* list() { return form->findChild<KeyListWindow*>(QStringLiteral("keyList")); }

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

    static QStringList textsOf(const QWidget& window, const char* name)
    {
        QStringList texts;
        for (const QLabel* label : window.findChildren<QLabel*>(QLatin1StringView(name)))
            texts.append(label->text());
        return texts;
    }
};

// Every shortcut either window has is a command of the table, bound in a
// window the table names for it, and every command is bound there once: a
// key bound past the table fails here.
TEST_F(KeyTableInWindows, EveryShortcutOfTheWindowsIsOneTheTableGivesThem)
{
    load(fileWith(patternBytes(0x400)));
    openGlyphs();
    QTest::keySequence(&glyphs(), F1);
    ASSERT_NE(list(), nullptr);

    // The small windows bind none: their owner's keys work over them.
    const std::map<const QWidget*, std::pair<const char*, std::set<KeyWindow>>> windows = {
        {form.get(), {"the main window", {KeyWindow::Both, KeyWindow::Main}}},
        {&glyphs(), {"the glyph window", {KeyWindow::Both, KeyWindow::Glyphs}}},
        {childNamed<QWidget>(*form, "findBar"), {"the find window", {}}},
        {list(), {"the list of keys", {}}},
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

// F1 in either window, wherever its focus is, shows the list of every key:
// each window's name over its keys and what they do, as the table gives them,
// in a small tool window without minimise and maximise buttons over the window
// F1 was pressed in; Esc closes it and gives that window the focus back. The
// main window gains no control.
TEST_F(KeyTableInWindows, F1InEitherWindowListsEveryKeyAndEscClosesIt)
{
    load(fileWith(patternBytes(0x400)));
    const auto controlsOf = [](const QWidget& window) {
        std::set<const QWidget*> own;
        for (const QWidget* child : window.findChildren<QWidget*>())
            if (child->window() == &window)
                own.insert(child);
        return own;
    };
    const auto mainControls = controlsOf(*form);
    openGlyphs();
    QStringList windowNames;
    QStringList keys;
    QStringList actions;
    for (const KeyEntry& entry : keyTable()) {
        const QString name = QString::fromLatin1(keyWindowName(entry.window));
        if (!windowNames.contains(name))
            windowNames.append(name);
        keys.append(shownKeys(entry));
        actions.append(QString::fromLatin1(entry.action));
    }

    const struct {
        const char* what;
        std::function<QWidget&()> window;
        std::function<QWidget&()> control;
    } cases[] = {
        {"the main window's grid", [&]() -> QWidget& { return *form; }, [&]() -> QWidget& { return grid(); }},
        {"the main window's offset box", [&]() -> QWidget& { return *form; },
         [&]() -> QWidget& { return *ui().offsetBox; }},
        {"the glyph window's zoom box", [&]() -> QWidget& { return glyphs(); },
         [&]() -> QWidget& { return *childNamed<QSpinBox>(glyphs(), "zoomBox"); }},
        {"the main window again", [&]() -> QWidget& { return *form; }, [&]() -> QWidget& { return grid(); }},
    };
    for (const auto& c : cases) {
        activate(c.window());
        c.control().setFocus(Qt::TabFocusReason);
        QWidget* const focused = QApplication::focusWidget();
        QTest::keySequence(focused, F1);
        ASSERT_NE(list(), nullptr) << c.what;
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == list(); })) << c.what;
        EXPECT_EQ(textsOf(*list(), "keyWindow"), windowNames);
        EXPECT_EQ(textsOf(*list(), "keys"), keys);
        EXPECT_EQ(textsOf(*list(), "keyAction"), actions);
        EXPECT_EQ(list()->windowTitle(), "Keys");
        EXPECT_EQ(list()->parentWidget(), form.get());
        EXPECT_EQ(list()->windowType(), Qt::Tool);
        EXPECT_FALSE(list()->isModal());
        EXPECT_TRUE(list()->testAttribute(Qt::WA_X11NetWmWindowTypeToolBar)) << c.what;
        EXPECT_FALSE(list()->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_FALSE(list()->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        EXPECT_TRUE(c.window().frameGeometry().contains(list()->geometry().center())) << c.what;
        EXPECT_TRUE(list()->screen()->availableGeometry().contains(list()->frameGeometry())) << c.what;

        QTest::keyClick(list(), Qt::Key_Escape);
        EXPECT_FALSE(list()->isVisible()) << c.what;
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &c.window(); })) << c.what;
        EXPECT_EQ(QApplication::focusWidget(), focused) << c.what;
    }
    EXPECT_EQ(controlsOf(*form), mainControls);
    EXPECT_EQ(form->findChildren<KeyListWindow*>().size(), 1);
}

} // namespace
