#pragma once

#include "glyphs/font_file.h"

#include <cstdint>
#include <span>
#include <string_view>

// The Linux console's font formats, PSF1 and PSF2, read by their magic
// numbers, with their Unicode tables: without one, glyph k stands for code k.

bool isPsfFont(std::span<const std::uint8_t> bytes);

// The font, or why the bytes of the file named `fileName` hold none: every
// count and size in the header is checked against the bytes there are.
ReadFont readPsfFont(std::span<const std::uint8_t> bytes, std::string_view fileName);
