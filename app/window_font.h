#pragma once

#include <QFont>

// The face of the program's windows: the classic face, or the face that
// stands in for it at a size at which the windows' tightest texts fit their
// places.
QFont windowFont();
