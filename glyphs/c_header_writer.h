#pragma once

#include "glyphs/font_glyphs.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The font as a C header that C and C++ compile alike: the glyphs' bytes just
// as the image holds them, glyph after glyph, with a comment naming each
// glyph's code and character, and macros for the layout's sizes. The array,
// the macros and the include guard are named after `name`, made a C
// identifier. The font must have passed fontRefusal().
struct CHeaderOptions {
    // Adafruit GFX's GFXglyph table and GFXfont besides, the glyphs' ink
    // bits packed bitwise as GFX reads them.
    bool gfx = false;
};
std::string cHeaderFont(const FontGlyphs& font, std::span<const std::uint8_t> image, std::string_view name,
                        CHeaderOptions options);

// Why GFX's structures cannot hold the font: its codes, its height or its
// bitmaps' size past their fields' reach.
std::optional<std::string> gfxRefusal(const FontGlyphs& font);

// The name made a C identifier: letters, digits and underscores, not starting
// with a digit.
std::string cIdentifier(std::string_view name);
