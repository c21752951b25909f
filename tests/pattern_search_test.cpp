#include "navigation/pattern_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

// For the failures' messages.
static void PrintTo(const PatternMatch& match, std::ostream* out)
{
    *out << match.index << (match.wrapped ? " wrapped" : "");
}

namespace {

// The text must be a valid pattern, since the parse result is dereferenced unchecked.
BytePattern patternOf(const char* text)
{
    return *BytePattern::parse(text).pattern;
}

// 100 zero bytes with DE AD BE EF at 0, 40 and 96 (the image's last four).
std::vector<std::uint8_t> threeMatches()
{
    std::vector<std::uint8_t> image(100);
    for (std::size_t at : {0, 40, 96}) {
        std::ranges::copy(std::array<std::uint8_t, 4>{0xDE, 0xAD, 0xBE, 0xEF}, image.begin() + static_cast<long>(at));
    }
    return image;
}

constexpr std::optional<PatternMatch> None = std::nullopt;

// An empty found means that the pattern is nowhere in the image, even after wrapping.
struct Case {
    const char* pattern;
    std::size_t from;
    std::optional<PatternMatch> found;
};

// Wrapping restarts the search but does not join the image's ends: BE EF at 98 and DE at 0 make no
// match for "BE EF DE".
TEST(PatternSearch, ForwardFindsTheFirstMatchFromTheStartOnAndWrapsPastTheEnd)
{
    const Case cases[] = {
        {"DE AD BE EF", 0, PatternMatch{0, false}}, // a match at the start counts
        {"DE AD BE EF", 1, PatternMatch{40, false}},
        {"DE AD BE EF", 40, PatternMatch{40, false}},
        {"DE AD BE EF", 41, PatternMatch{96, false}}, // the image's last bytes
        {"DE AD BE EF", 97, PatternMatch{0, true}},
        {"DE AD BE EF", 1000, PatternMatch{0, true}}, // beyond the image
        {"EF", 97, PatternMatch{99, false}},          // the image's last byte
        {"DE ?? BE", 1, PatternMatch{40, false}},
        {"?? DE", 0, PatternMatch{39, false}},        // a match cannot start before the image
        {"EF ??", 97, PatternMatch{3, true}},         // nor end after it
        {"EF ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? ??",
         4, PatternMatch{43, false}},
        {"DE AD BE EE", 0, None},
        {"BE EF DE", 0, None},
    };
    const auto image = threeMatches();
    for (const auto& c : cases)
        EXPECT_EQ(findForward(image, patternOf(c.pattern), c.from), c.found) << c.pattern << " from " << c.from;
}

TEST(PatternSearch, BackwardFindsTheLastMatchBeforeTheStartAndWrapsPastTheBeginning)
{
    const Case cases[] = {
        {"DE AD BE EF", 1000, PatternMatch{96, false}},
        {"DE AD BE EF", 97, PatternMatch{96, false}},
        {"DE AD BE EF", 96, PatternMatch{40, false}}, // a match at the start does not count
        {"DE AD BE EF", 40, PatternMatch{0, false}},
        {"DE AD BE EF", 0, PatternMatch{96, true}},
        {"DE", 0, PatternMatch{96, true}},
        {"?? DE", 40, PatternMatch{39, false}},
        {"?? DE", 39, PatternMatch{95, true}},
        {"DE AD BE EE", 100, None},
    };
    const auto image = threeMatches();
    for (const auto& c : cases)
        EXPECT_EQ(findBackward(image, patternOf(c.pattern), c.from), c.found) << c.pattern << " before " << c.from;
}

TEST(PatternSearch, APatternLongerThanTheImageIsNowhere)
{
    const std::vector<std::uint8_t> image{0xDE, 0xAD, 0xBE};
    for (const char* pattern : {"DE AD BE EF", "DE AD BE ??", "?? DE AD BE"}) {
        EXPECT_EQ(findForward(image, patternOf(pattern), 0), None) << pattern;
        EXPECT_EQ(findBackward(image, patternOf(pattern), 3), None) << pattern;
    }
    EXPECT_EQ(findForward(image, patternOf("DE AD BE"), 1), (PatternMatch{0, true}));
    EXPECT_EQ(findBackward(image, patternOf("DE AD BE"), 0), (PatternMatch{0, true}));
    EXPECT_EQ(findForward({}, patternOf("00"), 0), None);
    EXPECT_EQ(findBackward({}, patternOf("00"), 0), None);
}

// The whole-pattern check behind the scan's quick test of two of its bytes, at
// every start, on images of every length around the scan's block.
TEST(PatternSearch, AgreesWithAPlainScanAtEveryStart)
{
    const char* const patterns[] = {"01", "01 02", "00 00 01", "01 00 00", "00 ?? 02", "?? 01 ??", "02 02 02",
                                    "01 ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? 01", "00 00"};
    // The fixed seed gives the same images on every run, so a failure can be repeated.
    std::mt19937 random(7);
    for (std::size_t size = 0; size <= 70; ++size) {
        // Few values, so that matches and near-matches are common.
        std::vector<std::uint8_t> image(size);
        // A byte is 0 five times in six, and 1 or 2 once in twelve each.
        for (auto& byte : image)
            byte = static_cast<std::uint8_t>(random() % 4 == 0 ? random() % 3 : 0);
        for (const char* text : patterns) {
            const BytePattern pattern = patternOf(text);
            std::vector<std::size_t> matches;
            // Written as a sum because size - pattern.size() would wrap round, being unsigned,
            // when the pattern is the longer; matches() thus gets only starts with enough bytes
            // behind them.
            for (std::size_t at = 0; at + pattern.size() <= size; ++at)
                if (pattern.matches(image.data() + at))
                    matches.push_back(at);
            // Goes one past the image's size, to cover starts at and beyond its end.
            for (std::size_t from = 0; from <= size + 1; ++from) {
                std::optional<PatternMatch> next;
                std::optional<PatternMatch> previous;
                // The matches are in ascending order, so next keeps the first one at or after the
                // start and previous is overwritten until the last one before it. With matches at
                // 3 and 10, a start of 10 gives 10 and 3, and a start of 11 gives 3 wrapped and
                // 10.
                for (std::size_t at : matches) {
                    if (at >= from && !next)
                        next = PatternMatch{at, false};
                    if (at < from)
                        previous = PatternMatch{at, false};
                }
                if (!next && !matches.empty())
                    next = PatternMatch{matches.front(), true};
                if (!previous && !matches.empty())
                    previous = PatternMatch{matches.back(), true};
                ASSERT_EQ(findForward(image, pattern, from), next) << text << " in " << size << " from " << from;
                ASSERT_EQ(findBackward(image, pattern, from), previous) << text << " in " << size << " before " << from;
            }
        }
    }
}

} // namespace
