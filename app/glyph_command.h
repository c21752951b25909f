#pragma once

#include "app/command_answer.h"

#include <QCommandLineParser>
#include <QStringList>

// The command line's two glyph commands, which need no window: --export writes
// a run of the image's glyphs as a PNG, --import writes a copy of the image
// with their bits taken from one.

// Adds their options to a parser, so that --help lists them.
void addGlyphCommandOptions(QCommandLineParser& parser);

// Whether the raw command line names any of their options, with one dash or
// two, ahead of any "--", which ends the options.
bool asksForGlyphCommand(int argc, const char* const* argv);

// Runs the command the arguments ask for, the program's name first. An empty
// answer with exit code 0 when it was done; otherwise what went wrong, with
// exit code 1, and no output file is left behind.
CommandAnswer runGlyphCommand(const QStringList& arguments);
