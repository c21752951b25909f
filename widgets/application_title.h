#pragma once

#include <QString>

// The application's title, which titles its main window and its message
// boxes. It is kept apart from Qt's display name, which Qt would append to the
// title of every other window.
void setApplicationTitle(const QString& text);
QString applicationTitle();
