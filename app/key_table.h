#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

#include <optional>
#include <span>

class QShortcut;
class QWidget;

// The windows that answer keys, in the order the list of keys shows them.
enum class KeyWindow { Both, Main, Glyphs, Find };

// What a window's shortcut does. The keys that a control answers itself, such
// as the grid's arrows or the wheel, have none.
enum class KeyCommand {
    Load,
    SaveAs,
    Undo,
    Redo,
    Marks,
    Find,
    FindNext,
    FindPrevious,
    ListKeys,
    ShowGlyphs,
    FlipPixel,
    HideGlyphs,
    PageUp,
    PageDown,
    GoToCharacter,
    FindFonts,
};

struct KeyEntry {
    KeyWindow window;
    // As the list of keys and the manual page show them; a command's are in
    // Qt's portable text, ", " between them.
    const char* keys;
    const char* action;
    std::optional<KeyCommand> command;
    // The platform's own keys for the same command, bound too.
    QKeySequence::StandardKey standard = QKeySequence::UnknownKey;
};

// Every key the windows answer: the one table that the windows bind their
// shortcuts from, the list of keys (F1) and the manual page's KEYS show, and
// the tests read.
std::span<const KeyEntry> keyTable();
const char* keyWindowName(KeyWindow window);

// The keys a command's entry binds, its own and then the platform's.
QList<QKeySequence> boundKeys(const KeyEntry& entry);
// The keys as the list of keys shows them: a command's all that it binds, in
// the platform's names.
QString shownKeys(const KeyEntry& entry);
// Those of the command's entry.
QString shownKeys(KeyCommand command);

// A shortcut of `parent`'s window, for the keys the table gives the command.
QShortcut* keyShortcut(KeyCommand command, QWidget& parent);
