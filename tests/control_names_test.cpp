// Every control of the windows has a name for assistive technology, as Qt's
// accessibility gives it to a screen reader, and the captions stand.
#include "app/find_bar.h"
#include "app/glyph_window.h"
#include "tests/support/main_window_fixture.h"

#include <QAccessibleInterface>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Found {
    QAccessible::Role role;
    QString objectName;
    QString name;
    QString description;
    QString given; // the widget's own accessible name
};

// The window's accessible tree below it, but not inside a table: its cells
// name themselves by what they show, and may show nothing.
void collect(QAccessibleInterface* iface, std::vector<Found>& found)
{
    for (int index = 0; index < iface->childCount(); ++index) {
        QAccessibleInterface* child = iface->child(index);
        if (child == nullptr)
            continue;
        auto* widget = qobject_cast<QWidget*>(child->object());
        found.push_back({child->role(), widget ? widget->objectName() : QString(), child->text(QAccessible::Name),
                         child->text(QAccessible::Description), widget ? widget->accessibleName() : QString()});
        if (child->role() != QAccessible::Table)
            collect(child, found);
    }
}

std::vector<Found> treeOf(QWidget& window)
{
    std::vector<Found> found;
    collect(QAccessible::queryAccessibleInterface(&window), found);
    return found;
}

// A label names itself by its text, which may be empty while it says nothing.
void expectEveryControlNamed(QWidget& window)
{
    SCOPED_TRACE(window.objectName().toStdString());
    const auto found = treeOf(window);
    EXPECT_GE(found.size(), 3u);
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(&window)->text(QAccessible::Name).isEmpty());
    for (const Found& control : found) {
        if (control.role != QAccessible::StaticText) {
            EXPECT_FALSE(control.name.isEmpty()) << control.objectName.toStdString() << ", role " << control.role;
        }
    }
}

class ControlNames : public MainWindowTest {
protected:
    struct Expected {
        const char* object;
        QAccessible::Role role;
        const char* name;
        bool described;
    };
    // On Linux Qt names a combo box by its text, and a screen reader finds its
    // name through its label: its own name is then the one given.
    static void expectHeard(QWidget& window, const Expected& expected)
    {
        const Found found = heard(window, expected.object);
        EXPECT_EQ(found.role, expected.role) << expected.object;
        EXPECT_EQ(expected.role == QAccessible::ComboBox ? found.given : found.name, expected.name) << expected.object;
        EXPECT_EQ(!found.description.isEmpty(), expected.described) << expected.object;
    }

    GlyphWindow& glyphWindow()
    {
        QTest::keyClick(form.get(), Qt::Key_G, Qt::ControlModifier);
        return *childNamed<GlyphWindow>(*form, "glyphWindow");
    }
    // What assistive technology hears of the control of that object name.
    static Found heard(QWidget& window, const char* object)
    {
        for (const Found& control : treeOf(window))
            if (control.objectName == QLatin1StringView(object))
                return control;
        ADD_FAILURE() << "no " << object;
        return {};
    }
};

TEST_F(ControlNames, EveryControlOfEveryWindowHasOne)
{
    expectEveryControlNamed(*form);
    expectEveryControlNamed(*ui().nameDialog);
    expectEveryControlNamed(*childNamed<FindBar>(*form, "findBar"));
    expectEveryControlNamed(glyphWindow());
}

TEST_F(ControlNames, ACaptionNamesItsControlAndADescriptionSaysWhatItDoesNot)
{
    const Expected mainWindow[] = {
        {"grid", QAccessible::Table, "Words", true},
        {"offsetBox", QAccessible::Client, "Offset", true},
        {"favouritesBox", QAccessible::ComboBox, "Session Favorites", true},
        {"addButton", QAccessible::Button, "Add", true},
        {"pixelModeBox", QAccessible::CheckBox, "b&w / bin", true},
        {"readOnlyBox", QAccessible::CheckBox, "read only mode", true},
        {"loadButton", QAccessible::Button, "Load", true},
        {"saveAsButton", QAccessible::Button, "Save As", true},
        {"offsetLabel", QAccessible::StaticText, "Offset :", false},
    };
    for (const Expected& expected : mainWindow) {
        expectHeard(*form, expected);
    }
    const Expected glyphs[] = {
        {"layoutBox", QAccessible::ComboBox, "Layout", true},
        {"zoomBox", QAccessible::SpinBox, "Zoom", true},
        {"countBox", QAccessible::SpinBox, "Glyph count", true},
        {"fontStartButton", QAccessible::Button, "Font start", true},
        {"firstCodeBox", QAccessible::EditableText, "First code", true},
        {"goToBox", QAccessible::EditableText, "Go to a character", true},
        {"previewBox", QAccessible::EditableText, "Preview text", true},
        {"findFontsButton", QAccessible::Button, "Find fonts", true},
        {"gfxBox", QAccessible::CheckBox, "Adafruit GFX", true},
        {"exportButton", QAccessible::Button, "Export...", true},
        {"importButton", QAccessible::Button, "Import...", true},
    };
    GlyphWindow& window = glyphWindow();
    for (const Expected& expected : glyphs) {
        expectHeard(window, expected);
    }
    EXPECT_EQ(heard(*ui().nameDialog, "nameField").name, "Name");
    EXPECT_EQ(heard(*ui().nameDialog, "okButton").name, "OK");
    EXPECT_EQ(heard(*childNamed<FindBar>(*form, "findBar"), "findField").name, "Find");
}

} // namespace
