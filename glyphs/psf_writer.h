#pragma once

#include "glyphs/font_glyphs.h"

#include <cstdint>
#include <span>
#include <vector>

// The font as a PSF2 console font: its glyphs in order, each row of ink bits
// padded to whole bytes, the leftmost pixel in the top bit; and, when its
// codes do not start at 0, the Unicode table that gives each glyph its code.
// The font must have passed fontRefusal().
std::vector<std::uint8_t> psf2Font(const FontGlyphs& font, std::span<const std::uint8_t> image);
