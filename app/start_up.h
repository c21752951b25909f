#pragma once

#include "app/command_answer.h"

#include <QString>
#include <QStringList>

#include <optional>

class MainWindow;

// What the command line asks of the program.
struct StartRequest {
    std::optional<QString> fileName;     // to load once the main window shows
    std::optional<CommandAnswer> answer; // for --help, --version or a command line the program does not take
};

// Reads the arguments as QCoreApplication gives them, the program's name first:
// at most one file and --help or --version, nothing else but Qt's own options.
// The version answer names the application and its version as
// QCoreApplication holds them.
StartRequest readCommandLine(const QStringList& arguments);

// Whether the raw command line names --help or --version (or -h, -v) ahead of
// any "--", which ends the options.
bool asksForHelpOrVersion(int argc, const char* const* argv);

// The refusal to start when no display can be opened: nothing names a window
// system to reach (neither DISPLAY, WAYLAND_DISPLAY nor QT_QPA_PLATFORM, nor
// Qt's -platform or -display option on the raw command line), or none of the
// X servers and Wayland compositors that Qt would try answers. It names those
// displays. Qt would abort with a core dump instead.
std::optional<CommandAnswer> missingDisplay(int argc, const char* const* argv);

// Loads the file into the window as Load does, once the desktop has made the
// window active, so that a message about the file has the window as its
// parent; a window still not active after a moment loads all the same.
void loadWhenActive(MainWindow& window, const QString& fileName);
