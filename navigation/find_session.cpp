/*
 * Searches onward from the match last reported to shown(), or from the given offset before there
 * is one; find() itself remembers nothing.
 */
#include "navigation/find_session.h"

std::optional<PatternMatch> FindSession::find(std::span<const std::uint8_t> image, const BytePattern& pattern,
                                              std::int32_t offset, Direction direction) const
{
    const auto from = static_cast<std::size_t>(offset);
    // Forward resumes one byte past the match's start, not its end, so overlapping matches are
    // found.
    return direction == Direction::Forward ? findForward(image, pattern, found_ ? found_->first + 1 : from)
                                           : findBackward(image, pattern, found_ ? found_->first : from);
}

void FindSession::shown(const PatternMatch& match, const BytePattern& pattern)
{
    found_ = FoundBytes{match.index, match.index + pattern.size()};
}
