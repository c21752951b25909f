#pragma once

#include "navigation/byte_pattern.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

// Where a pattern was found in the image, and whether the search went on past
// the image's end (or its start, backwards) to find it.
struct PatternMatch {
    std::size_t index;
    bool wrapped;

    bool operator==(const PatternMatch&) const = default;
};

// The first match that starts at `from` or after it; with none there, the
// first before it, wrapped. None when the image holds no match.
std::optional<PatternMatch> findForward(std::span<const std::uint8_t> image, const BytePattern& pattern,
                                        std::size_t from);

// The last match that starts before `before`; with none there, the last at or
// after it, wrapped. None when the image holds no match.
std::optional<PatternMatch> findBackward(std::span<const std::uint8_t> image, const BytePattern& pattern,
                                         std::size_t before);
