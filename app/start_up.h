#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <optional>
#include <string_view>

class MainWindow;

// What the command line asks of the program.
struct StartRequest {
    // What the program prints before it ends without opening a window.
    struct Answer {
        QString text;
        int exitCode; // 0 prints the text on the standard output, any other on the error output
    };

    std::optional<QString> fileName; // to load once the main window shows
    std::optional<Answer> answer;    // for --help, --version or a command line the program does not take
};

// The answer that refuses: the reason after the program's name, on the error
// output, exit code 1.
StartRequest::Answer failure(const QString& reason);

// Reads the arguments as QCoreApplication gives them, the program's name first:
// at most one file and --help or --version, nothing else but Qt's own options.
// The version answer names the application and its version as
// QCoreApplication holds them.
StartRequest readCommandLine(const QStringList& arguments);

// Lets the parser take Qt's own command line options as Qt takes them, with one
// dash or two, and leave them unused. Qt takes them out of the command line
// only when it makes the windows' application object; a command line read
// before that (or without one) must still take them, and name as unknown only
// what neither Qt nor the program takes.
void addQtOptions(QCommandLineParser& parser);

// The name of the option an argument gives, with one dash or two and without
// any "=value"; none for an argument that is no option ("-" and "--" too).
std::optional<std::string_view> optionName(std::string_view argument);

// Whether the raw command line names --help or --version (or -h, -v) ahead of
// any "--", which ends the options.
bool asksForHelpOrVersion(int argc, const char* const* argv);

// The refusal to start when no display can be opened: nothing names a window
// system to reach (neither DISPLAY, WAYLAND_DISPLAY nor QT_QPA_PLATFORM, nor
// Qt's -platform or -display option on the raw command line), or none of the
// X servers and Wayland compositors that Qt would try answers. It names those
// displays. Qt would abort with a core dump instead.
std::optional<StartRequest::Answer> missingDisplay(int argc, const char* const* argv);

// Prints the answer where its exit code says and returns that code.
int printAnswer(const StartRequest::Answer& answer);

// Loads the file into the window as Load does, once the desktop has made the
// window active, so that a message about the file has the window as its
// parent; a window still not active after a moment loads all the same.
void loadWhenActive(MainWindow& window, const QString& fileName);
