/*
 * Holds the keys and their descriptions as data and turns them into shortcuts and display text. A
 * command is looked up to find its entry, the entry's text is parsed into key sequences, and the
 * platform's own bindings are added. Shortcuts and the displayed names both take that merged list,
 * so what is shown for a command matches what is bound.
 */
#include "app/key_table.h"

#include <QShortcut>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <array>
#include <stdexcept>

namespace {

using enum KeyWindow;
using Command = KeyCommand;

// Keep a window's entries together: the key list starts a new heading whenever the window changes
// from one entry to the next. Give a command one entry only, since the lookup stops at the first.
const auto Table = std::to_array<KeyEntry>({
    {Both, "Ctrl+O", "Load: open an image file", Command::Load, QKeySequence::Open},
    {Both, "Ctrl+Shift+S", "Save As: write the image under a new name", Command::SaveAs, QKeySequence::SaveAs},
    {Both, "Ctrl+Z", "Undo the last change of the image (in an edit field, of its text)", Command::Undo,
     QKeySequence::Undo},
    {Both, "Ctrl+Shift+Z, Ctrl+Y", "Redo the change undone last (in an edit field, of its text)", Command::Redo,
     QKeySequence::Redo},
    {Both, "Ctrl+D", "Mark the bits changed since the load, or stop marking them", Command::Marks},
    {Both, "Ctrl+F", "Find: open the find window, the focus in its field", Command::Find, QKeySequence::Find},
    {Both, "F3", "Find the next match", Command::FindNext},
    {Both, "Shift+F3", "Find the previous match", Command::FindPrevious},
    {Both, "F1", "Show this list of keys; Esc closes it", Command::ListKeys},
    {Main, "Ctrl+G", "Show the glyph window, or bring it forward", Command::ShowGlyphs},
    {Main, "Space", "On the grid: flip the current pixel, as a left click does", Command::FlipPixel},
    {Main, "Left, Right, Up, Down", "On the grid: move the current cell", std::nullopt},
    {Main, "PgUp, PgDown", "On the grid: move the current cell by the rows shown", std::nullopt},
    {Main, "Home, End", "On the grid: to the row's first or last cell; with Ctrl, the grid's", std::nullopt},
    {Main, "Up, Down", "On the offset box: step the offset by 1; held, by 24 at a time", std::nullopt},
    {Main, "Return, Enter", "On the offset box: take the offset typed", std::nullopt},
    {Main, "Wheel", "Move the view by two rows a notch", std::nullopt},
    {Glyphs, "Esc", "Hide the glyph window", Command::HideGlyphs},
    {Glyphs, "PgUp", "Move the table up by the rows it shows whole", Command::PageUp},
    {Glyphs, "PgDown", "Move the table down by the rows it shows whole", Command::PageDown},
    {Glyphs, "Left, Right, Up, Down", "On the table: move the current pixel, within the rows shown", std::nullopt},
    {Glyphs, "Space", "On the table: flip the current pixel, as a left click does", std::nullopt},
    {Glyphs, "Ctrl+Shift+G", "Go to a character: the focus in the field that takes one, or its code (A, 0x41, U+0141)",
     Command::GoToCharacter},
    {Glyphs, "Ctrl+Shift+F", "Find fonts: search the image for fonts and list where they may lie", Command::FindFonts},
    {Glyphs, "Wheel", "Move the table by a row a notch", std::nullopt},
    {Glyphs, "Ctrl+Wheel", "Zoom in or out", std::nullopt},
    {Find, "Return", "Find the next match", std::nullopt},
    {Find, "Esc", "Close the find window; the focus goes back where it was", std::nullopt},
});

const KeyEntry& entryOf(KeyCommand command)
{
    // Entries without a command hold an empty optional, which never equals the filled one sought
    // here, so they are passed over.
    const auto* entry = std::ranges::find(Table, std::optional(command), &KeyEntry::command);
    if (entry == Table.end())
        throw std::logic_error("a command without keys");
    return *entry;
}

} // namespace

std::span<const KeyEntry> keyTable()
{
    return Table;
}

const char* keyWindowName(KeyWindow window)
{
    switch (window) {
    case Both:
        return "Both windows";
    case Main:
        return "Main window";
    case Glyphs:
        return "Glyph window";
    case Find:
        return "Find window";
    }
    // Reached only by a value outside the enumerators.
    return "";
}

QList<QKeySequence> boundKeys(const KeyEntry& entry)
{
    QList<QKeySequence> keys;
    // Split first, because Qt reads a comma inside one sequence as keys pressed in turn:
    // "Ctrl+Shift+Z, Ctrl+Y" must become two alternatives, not one two-step shortcut.
    for (const QString& key : QString::fromLatin1(entry.keys).split(QStringLiteral(", ")))
        keys.append(QKeySequence::fromString(key, QKeySequence::PortableText));
    // An entry that names no standard key has UnknownKey, which adds nothing. A platform key the
    // table already gives is skipped, so it is not shown twice.
    for (const QKeySequence& key : QKeySequence::keyBindings(entry.standard))
        if (!keys.contains(key))
            keys.append(key);
    return keys;
}

QString shownKeys(const KeyEntry& entry)
{
    // Such text may be no key sequence at all, as with "Wheel", so it is shown unparsed.
    if (!entry.command)
        return QString::fromLatin1(entry.keys);
    QStringList names;
    for (const QKeySequence& key : boundKeys(entry))
        names.append(key.toString(QKeySequence::NativeText));
    return names.join(QStringLiteral(", "));
}

QString shownKeys(KeyCommand command)
{
    return shownKeys(entryOf(command));
}

// The parent owns the shortcut. Each call makes a new one, and the caller connects its activation
// and narrows its context where needed. Throws std::logic_error if the table has no entry for the
// command.
QShortcut* keyShortcut(KeyCommand command, QWidget& parent)
{
    auto* shortcut = new QShortcut(&parent);
    shortcut->setKeys(boundKeys(entryOf(command)));
    return shortcut;
}
