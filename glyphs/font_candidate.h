#pragma once

#include "glyphs/glyph_layout.h"

#include <cstdint>

// Where a font may lie in an image and how its glyphs may be laid out: from
// `offset`, the first glyph the finder can tell, `glyphs` glyphs in `layout`,
// with how sure the finder is of it, from 0 to 1.
struct FontCandidate {
    std::int64_t offset = 0;
    GlyphLayout layout;
    std::int64_t glyphs = 0;
    double confidence = 0;
};

// Candidates of this confidence or more are likely fonts.
inline constexpr double LikelyFont = 0.5;
