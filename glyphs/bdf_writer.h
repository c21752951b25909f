#pragma once

#include "glyphs/font_glyphs.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The font as a BDF 2.1 file named `name`: every glyph a cell of the layout's
// size with its code as its encoding, the baseline `descent` rows above the
// cell's bottom, and the properties a reader needs to place and size it. The
// font must have passed fontRefusal().
std::string bdfFont(const FontGlyphs& font, std::span<const std::uint8_t> image, std::string_view name);
