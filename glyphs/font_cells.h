#pragma once

#include "glyphs/font_candidate.h"
#include "glyphs/font_regions.h"

#include <cstdint>
#include <optional>
#include <span>

// The font, if the bytes of `window` look like one: the cell that explains
// them best (its size and layout, the glyph boundary), the run of glyphs of
// that cell around the window within `region`, and how much the glyphs look
// like a font's. Offsets are within `bytes`.
std::optional<FontCandidate> fontInWindow(std::span<const std::uint8_t> bytes, ByteRegion region, ByteRegion window);
