#pragma once

#include <QCommandLineParser>

#include <optional>
#include <string_view>

// How the program's command lines name their options, Qt's own among them.

// Lets the parser take Qt's own command line options as Qt takes them, with one
// dash or two, and leave them unused. Qt takes them out of the command line
// only when it makes the windows' application object; a command line read
// before that (or without one) must still take them, and name as unknown only
// what neither Qt nor the program takes.
void addQtOptions(QCommandLineParser& parser);

// The name of the option an argument gives, with one dash or two and without
// any "=value"; none for an argument that is no option ("-" and "--" too).
std::optional<std::string_view> optionName(std::string_view argument);
