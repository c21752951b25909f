#pragma once

#include <QFont>
#include <QString>

#include <span>

// A text a window shows in one of its tightest places, with the width it may
// take there.
struct TextRoom {
    QString text;
    int width;
};

// The face the windows were laid out with, "MS Sans Serif" at a height of 11
// pixels. Windows has it; on Linux, Debian's fonts-wine ships a bitmap copy of
// it. It is used when it is there and the screen draws it pixel for pixel (a device pixel ratio of 1): its
// strikes do not scale. Otherwise a scalable sans-serif face stands in, at the
// largest size up to 11 pixels at which each of `texts` fits its width, so that
// every caption and cell still fits its place.
QFont classicFont(std::span<const TextRoom> texts);

// Leaves the bitmap copy out even where it is installed, so that the windows
// can be seen with the face that stands in for it. For tests; call it before the
// first classicFont().
void leaveOutBitmapFace();
