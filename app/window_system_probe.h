#pragma once

#include <string>

// Whether a window system that Qt would be asked to reach answers, tried
// before Qt is: Qt aborts the program when it cannot reach the one it tries.
// Not on Windows, which always has its desktop.

// Whether the X server of `display`, in DISPLAY's form (":0",
// "host:1.0"), takes a connection; an empty one is DISPLAY's own.
bool xDisplayAnswers(const std::string& display);

// Whether a Wayland compositor listens on the socket that `display` names, in
// WAYLAND_DISPLAY's form: a name in XDG_RUNTIME_DIR or a whole path; an empty
// one is the default "wayland-0".
bool waylandDisplayAnswers(const std::string& display);
