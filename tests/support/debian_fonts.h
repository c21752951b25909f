#pragma once

#include <array>

// Debian's X bitmap fonts (xfonts-base, xfonts-terminus) the font tests read,
// from 5 x 7 to 16 x 32, in /usr/share/fonts/X11/misc.
struct DebianFont {
    const char* file;
    int width, height;
};
inline constexpr const char* DebianFontFolder = "/usr/share/fonts/X11/misc/";
inline constexpr std::array<DebianFont, 6> DebianFonts{{
    {"5x7-ISO8859-1.pcf.gz", 5, 7},
    {"6x13-ISO8859-1.pcf.gz", 6, 13},
    {"9x15-ISO8859-1.pcf.gz", 9, 15},
    {"10x20-ISO8859-1.pcf.gz", 10, 20},
    {"ter-u16n_iso-8859-1.pcf.gz", 8, 16},
    {"ter-u32n_iso-8859-1.pcf.gz", 16, 32},
}};
