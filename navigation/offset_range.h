#pragma once

#include "base/value_range.h"

#include <cstdint>
#include <functional>

// The current offset as a position within a range. The position is floating
// but always whole; readers take its integer part.
class OffsetRange {
public:
    double position() const { return range_.value(); }
    double min() const { return range_.min(); }
    double max() const { return range_.max(); }

    // The offset every reader of the position uses: its integer part.
    std::int32_t offset() const { return static_cast<std::int32_t>(range_.value()); }

    // Rounds half to even, clamps into the range, and on a change stores the value
    // and calls onChange before returning.
    void setPosition(double value);

    // Moves the upper bound, pulling the position inside without calling onChange.
    void setMax(double value) { range_.setMax(value); }

    std::function<void()> onChange;

private:
    ValueRange range_;
};
