#include "navigation/pattern_search.h"

#include <algorithm>
#include <cstring>

namespace {

// The scan tests this many starts at once on two bytes of the pattern, and the
// whole pattern only where both match: near the memory's speed, where glibc's
// memmem takes three times as long on a 4-byte pattern, and the same for
// wildcards and backwards. GCC's and clang's vectors, which every target
// of theirs has, keep it one code path.
constexpr std::size_t Lanes = 16;
using Block = std::uint8_t __attribute__((vector_size(Lanes)));

Block load(const std::uint8_t* at)
{
    Block block;
    std::memcpy(&block, at, Lanes);
    return block;
}

Block filled(std::uint8_t value)
{
    Block block;
    for (std::size_t lane = 0; lane < Lanes; ++lane)
        block[lane] = value;
    return block;
}

// Two bytes that must match: the pattern's first such byte and its last one
// that differs from it (or its last such byte), so that a long run of one value
// in the image, such as zeros, passes them rarely.
class Anchors {
public:
    explicit Anchors(const BytePattern& pattern)
    {
        first_ = 0;
        while (!pattern.byteAt(first_))
            ++first_;
        const std::uint8_t firstByte = *pattern.byteAt(first_);
        second_ = first_;
        for (std::size_t i = first_ + 1; i < pattern.size(); ++i) {
            const auto byte = pattern.byteAt(i);
            if (byte && (*byte != firstByte || *pattern.byteAt(second_) == firstByte))
                second_ = i;
        }
        firstByte_ = filled(firstByte);
        secondByte_ = filled(*pattern.byteAt(second_));
    }

    // Which of the Lanes starts from `at` on pass both bytes: all bits of a
    // lane set where it passes.
    auto passing(const std::uint8_t* at) const
    {
        return (load(at + first_) == firstByte_) & (load(at + second_) == secondByte_);
    }

private:
    std::size_t first_;
    std::size_t second_;
    Block firstByte_;
    Block secondByte_;
};

template <typename Mask>
bool anyLane(const Mask& lanes)
{
    std::uint64_t words[2];
    static_assert(sizeof(words) == sizeof(lanes));
    std::memcpy(words, &lanes, sizeof(words));
    return (words[0] | words[1]) != 0;
}

// How many places a match can start at.
std::size_t startsIn(std::span<const std::uint8_t> image, const BytePattern& pattern)
{
    return image.size() >= pattern.size() ? image.size() - pattern.size() + 1 : 0;
}

// The first match starting from `begin` up to `end`, which is no more than
// startsIn() so that every byte read lies in the image.
std::optional<std::size_t> findFirst(std::span<const std::uint8_t> image, const BytePattern& pattern, std::size_t begin,
                                     std::size_t end)
{
    const Anchors anchors(pattern);
    const std::uint8_t* data = image.data();
    std::size_t start = begin;
    for (; end - start >= Lanes; start += Lanes) {
        const auto passing = anchors.passing(data + start);
        if (!anyLane(passing))
            continue;
        for (std::size_t lane = 0; lane < Lanes; ++lane)
            if (passing[lane] && pattern.matches(data + start + lane))
                return start + lane;
    }
    for (; start < end; ++start)
        if (pattern.matches(data + start))
            return start;
    return std::nullopt;
}

// The last match starting from `begin` up to `end`, as findFirst.
std::optional<std::size_t> findLast(std::span<const std::uint8_t> image, const BytePattern& pattern, std::size_t begin,
                                    std::size_t end)
{
    const Anchors anchors(pattern);
    const std::uint8_t* data = image.data();
    std::size_t stop = end; // the starts below it are still to look at
    for (; stop - begin >= Lanes; stop -= Lanes) {
        const std::size_t start = stop - Lanes;
        const auto passing = anchors.passing(data + start);
        if (!anyLane(passing))
            continue;
        for (std::size_t lane = Lanes; lane-- > 0;)
            if (passing[lane] && pattern.matches(data + start + lane))
                return start + lane;
    }
    while (stop > begin)
        if (pattern.matches(data + --stop))
            return stop;
    return std::nullopt;
}

} // namespace

std::optional<PatternMatch> findForward(std::span<const std::uint8_t> image, const BytePattern& pattern,
                                        std::size_t from)
{
    const std::size_t starts = startsIn(image, pattern);
    from = std::min(from, starts);
    if (const auto index = findFirst(image, pattern, from, starts))
        return PatternMatch{*index, false};
    if (const auto index = findFirst(image, pattern, 0, from))
        return PatternMatch{*index, true};
    return std::nullopt;
}

std::optional<PatternMatch> findBackward(std::span<const std::uint8_t> image, const BytePattern& pattern,
                                         std::size_t before)
{
    const std::size_t starts = startsIn(image, pattern);
    before = std::min(before, starts);
    if (const auto index = findLast(image, pattern, 0, before))
        return PatternMatch{*index, false};
    if (const auto index = findLast(image, pattern, before, starts))
        return PatternMatch{*index, true};
    return std::nullopt;
}
