#include "navigation/find_session.h"

std::optional<PatternMatch> FindSession::find(std::span<const std::uint8_t> image, const BytePattern& pattern,
                                              std::int32_t offset, Direction direction) const
{
    const bool goingOn = last_ && last_->offset == offset;
    const auto from = static_cast<std::size_t>(offset);
    return direction == Direction::Forward ? findForward(image, pattern, goingOn ? last_->index + 1 : from)
                                           : findBackward(image, pattern, goingOn ? last_->index : from);
}

void FindSession::shown(const PatternMatch& match, std::int32_t offset)
{
    last_ = Shown{match.index, offset};
}
