#pragma once

#include <QString>

// The message boxes the program's handlers show. Each waits for its OK.

// Application-modal, with no title of its own (the system's default), no icon.
void showPlainMessage(const QString& text);

// Titled with the application title, no icon, centred on the screen.
void showTitledMessage(const QString& text);

// Titled with the application title, with the stop icon: how a failure inside a
// handler is reported.
void showStopMessage(const QString& text);
