#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Find's rules for the random session, worked out without the program's
// pattern code: a pattern is bytes, each a byte to match or any byte.
using ReferencePattern = std::vector<std::optional<std::uint8_t>>;

// The pattern a text gives, or the message that refuses it.
struct ReferenceParse {
    std::optional<ReferencePattern> pattern;
    std::string message;
};
ReferenceParse parseByTheRules(const std::string& text);

struct ReferenceMatch {
    std::size_t index;
    bool wrapped;
};
// Forward: the first match starting at `from` or later, else the first from
// the image's start. Backward: the last starting before `from`, else the last
// up to the image's end. Every start is tried in that order, one by one.
std::optional<ReferenceMatch> scanForMatch(std::span<const std::uint8_t> image, const ReferencePattern& pattern,
                                           std::size_t from, bool forward);
