#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// How many bytes at either end of a region may be what lies around its glyphs.
inline constexpr std::size_t RegionEdgeBytes = 64;

// A run of bytes that may hold glyphs, from `begin` up to `end`.
struct ByteRegion {
    std::size_t begin = 0;
    std::size_t end = 0;
};

// The runs of `bytes` that look as glyph data does, found by one cheap pass:
// glyphs have blank rows (zero bytes), padding bits that are never set or
// neighbouring rows alike, and are neither text, nor packed data or code that
// uses every bit, nor runs of one byte. Most of a firmware image is ruled out
// here, so that the finder's closer looks go to a small part of it.
std::vector<ByteRegion> fontLikeRegions(std::span<const std::uint8_t> bytes);
