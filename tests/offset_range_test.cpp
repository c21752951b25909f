/*
 * Checks a position that is rounded to a whole number, kept between two limits and reported only
 * when the stored value changes. Some tests read the range directly, others go through a recorder
 * that keeps the position after each reported change. A new range ends at 1, so tests that need
 * room raise the maximum before they set a position.
 */
#include "navigation/offset_range.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Records the position after every call of setPosition that reported a change.
struct WatchedRange {
    void setPosition(double value)
    {
        if (range.setPosition(value))
            seen.push_back(range.position());
    }
    OffsetRange range;
    std::vector<double> seen;
};

TEST(OffsetRange, StartsAtZeroWithinZeroToOne)
{
    OffsetRange range;
    EXPECT_EQ(range.position(), 0);
    EXPECT_EQ(range.min(), 0);
    EXPECT_EQ(range.max(), 1);
    range.setPosition(8);
    EXPECT_EQ(range.position(), 1);
}

TEST(OffsetRange, SettingThePositionRoundsClampsAndReportsOnlyAChange)
{
    struct Case {
        double start;
        double value;
        double stored;
    };
    const Case cases[] = {
        {0, 884, 880},                             // above the maximum: the maximum
        {880, 884, 880},                           // already there: nothing happens
        {0, -8, 0},                                // below the minimum: the minimum
        {876, 884, 880}, {0, 8, 8},   {0, 2.5, 2}, // halves go to the even neighbour
        {0, 3.5, 4},     {0, 0.5, 0}, {0, 1.5, 2}, {0, 879.6, 880}, {0, 880.5, 880}, {100, 99.5, 100},
    };
    for (const auto& c : cases) {
        WatchedRange watched;
        watched.range.setMax(880);
        watched.setPosition(c.start);
        // Drops the report of reaching the start, so that only the value under test can add one.
        watched.seen.clear();

        watched.setPosition(c.value);
        EXPECT_EQ(watched.range.position(), c.stored) << c.start << " -> " << c.value;
        // 0.5 from 0 rounds to 0 and 99.5 from 100 rounds to 100: the stored value stays, so no
        // report is expected.
        const auto expected = c.stored == c.start ? std::vector<double>{} : std::vector<double>{c.stored};
        EXPECT_EQ(watched.seen, expected) << c.start << " -> " << c.value;
    }
}

TEST(OffsetRange, RepeatedOverflowReportsOnce)
{
    WatchedRange watched;
    watched.range.setMax(880);
    watched.setPosition(884);
    watched.setPosition(884);
    EXPECT_EQ(watched.seen, std::vector<double>{880});
}

TEST(OffsetRange, SetMaxClampsTheStoredPosition)
{
    WatchedRange watched;
    watched.range.setMax(880);
    watched.setPosition(700);
    watched.seen.clear();

    watched.range.setMax(100);
    EXPECT_EQ(watched.range.position(), 100);
    // Raising the maximum does not bring back the 700 that the limit of 100 cut off.
    watched.range.setMax(2000);
    EXPECT_EQ(watched.range.position(), 100);
    watched.range.setMax(0);
    EXPECT_EQ(watched.range.position(), 0);
    EXPECT_TRUE(watched.seen.empty());
}

// A value meets one limit at most: with the range from 0 to -5, -10 is not above the maximum and
// is lifted to 0, while 3 is cut to -5 and not lifted again.
TEST(OffsetRange, TheMaximumIsAppliedBeforeTheMinimum)
{
    OffsetRange range;
    range.setMax(-5);
    EXPECT_EQ(range.position(), -5);
    range.setPosition(-10);
    EXPECT_EQ(range.position(), 0);
    range.setPosition(3);
    EXPECT_EQ(range.position(), -5);
}

TEST(OffsetRange, OffsetIsTheWholePosition)
{
    OffsetRange range;
    range.setMax(0x7FFFFFFF - 120);
    range.setPosition(0x7FFFFFFF - 120);
    EXPECT_EQ(range.offset(), 0x7FFFFFFF - 120);
}

} // namespace
