#pragma once

#include "glyphs/font_file.h"
#include "glyphs/glyph_layout.h"
#include "glyphs/glyph_sheet.h"

#include <cstdint>
#include <span>
#include <string_view>

// What writing the font read from the file named `fontName` into the image
// named `imageName` would change, the image left as it is: each glyph written
// whole into the cell of every code of its that the layout's code map holds
// (its start, or `offset` without one), its ink as set bits (clear ones under
// invert) and the rest of the cell cleared. A glyph stands in its cell where
// its box puts it, its baseline on the layout's, `descent` rows above the
// cell's foot; a glyph without a baseline fills the cell from its top left.
// Refused, with nothing to write, when a glyph is larger than the cell or does
// not fit where its box puts it, when none of a glyph's codes is in the code
// map, when a cell reaches past the image's end, or when the font has no glyph.
ImportPlan planFontImport(const GlyphLayout& layout, std::int64_t offset, const FontFile& font,
                          std::span<const std::uint8_t> image, std::string_view fontName, std::string_view imageName);
