#pragma once

#include "glyphs/font_file.h"

#include <cstdint>
#include <span>
#include <string_view>

// A bitmap font that FreeType reads, BDF and PCF among them: its first strike's
// glyphs, each with the codes its character map gives it. Unicode when the font
// says its codes are ISO 10646 or Latin-1, as FreeType then maps them; the
// font's own codes otherwise.
ReadFont readFreeTypeFont(std::span<const std::uint8_t> bytes, std::string_view fileName);
