#pragma once

#include <QFont>

// "MS Sans Serif" at a height of 11 pixels, the face the windows were laid out
// with. Debian's fonts-wine ships a bitmap copy of it, which is loaded when it is
// there; otherwise the nearest sans-serif face of that size stands in.
QFont classicFont();
