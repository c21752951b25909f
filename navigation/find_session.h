#pragma once

#include "navigation/byte_pattern.h"
#include "navigation/pattern_search.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

// Searches one after another, each from where the view is: from its offset,
// or, while the view is where the last search left it, from that search's
// match, since the offset's range may hold the view short of a match among
// the last view's bytes.
class FindSession {
public:
    enum class Direction { Forward, Backward };

    // The next match from the view at `offset`, forward a match at it
    // included, backward the last before it.
    std::optional<PatternMatch> find(std::span<const std::uint8_t> image, const BytePattern& pattern,
                                     std::int32_t offset, Direction direction) const;
    // The view went to `offset` to show `match`.
    void shown(const PatternMatch& match, std::int32_t offset);
    // Another text or another image: the next search starts from the offset.
    void forget() { last_.reset(); }

private:
    struct Shown {
        std::size_t index;
        std::int32_t offset;
    };
    std::optional<Shown> last_;
};
