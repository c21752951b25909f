#pragma once

#include <QString>

// What the program prints before it ends without opening a window.
struct CommandAnswer {
    QString text;
    int exitCode; // 0 prints the text on the standard output, any other on the error output
    // A note on the error output though the command was done, exit code 0.
    bool note = false;
};

// The answer that refuses: the reason after the program's name, on the error
// output, exit code 1.
CommandAnswer refusalAnswer(const QString& reason);

// Prints the answer where its exit code says and returns that code.
int printAnswer(const CommandAnswer& answer);
