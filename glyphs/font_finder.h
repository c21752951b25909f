#pragma once

#include "glyphs/font_candidate.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <stop_token>
#include <vector>

// Reads the image's bytes from `begin` up to `end`, handing them to `use`
// while they cannot change; false when the image can no longer be read (it
// was replaced).
using ImageReader = std::function<bool(std::size_t begin, std::size_t end,
                                       const std::function<void(std::span<const std::uint8_t>)>& use)>;

struct FontScan {
    std::size_t imageSize = 0;
    ImageReader read;
    // The share of the image scanned so far, from 0 to 1, called on the
    // scan's threads.
    std::function<void(double)> progress;
    std::stop_token stop;
    unsigned threads = 0; // 0 for one a processor
};

// Candidates of confidence 0.1 or more, best first, none of them the same bytes
// as a better one (a font under twice or half its cell, say); none at all when
// the scan was stopped or the image could no longer be read. The image is read
// a chunk at a time on worker threads, each chunk copied while it is read so
// that changes wait for no more than the copy.
std::optional<std::vector<FontCandidate>> findFonts(const FontScan& scan);

// The same over bytes held still, on the calling thread's worker threads.
std::vector<FontCandidate> findFonts(std::span<const std::uint8_t> image);
