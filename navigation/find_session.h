#pragma once

#include "navigation/byte_pattern.h"
#include "navigation/pattern_search.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>

// The bytes a search found, from `first` up to `end`.
struct FoundBytes {
    std::size_t first;
    std::size_t end;

    bool operator==(const FoundBytes&) const = default;
};

// Searches one after another, as a text editor's find selects each match: the
// match found shows until the view moves, and the next search goes on from it
// while it shows, since the offset's range may hold the view short of a match
// among the last view's bytes; otherwise a search starts from the view's
// offset.
class FindSession {
public:
    enum class Direction { Forward, Backward };

    // The next match from the view at `offset`, forward a match at it
    // included, backward the last before it; or from the match shown.
    std::optional<PatternMatch> find(std::span<const std::uint8_t> image, const BytePattern& pattern,
                                     std::int32_t offset, Direction direction) const;
    // The view went to show `match` of `pattern`.
    void shown(const PatternMatch& match, const BytePattern& pattern);
    // The match shown, if any.
    const std::optional<FoundBytes>& found() const { return found_; }
    // The view moved, or another text or another image: no match shows, and
    // the next search starts from the offset. True when one showed.
    bool forget() { return std::exchange(found_, std::nullopt).has_value(); }

private:
    std::optional<FoundBytes> found_;
};
