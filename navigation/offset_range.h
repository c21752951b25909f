#pragma once

#include "base/value_range.h"

#include <cstdint>

// The current offset as a position within a range. The position is floating
// but always whole; readers take its integer part. Its range is that of the
// main view's 120 bytes over the image, which every view shares.
class OffsetRange {
public:
    static constexpr std::int32_t SpanBytes = 120;

    // The largest offset over an image of `size` bytes; images shorter than
    // the span start at 0.
    static constexpr std::int32_t largestOffset(std::int32_t size) { return size > SpanBytes ? size - SpanBytes : 0; }

    double position() const { return range_.value(); }
    double min() const { return range_.min(); }
    double max() const { return range_.max(); }

    // The offset every reader of the position uses: its integer part.
    std::int32_t offset() const { return static_cast<std::int32_t>(range_.value()); }

    // Rounds half to even and clamps into the range; true when that changed the
    // position.
    bool setPosition(double value) { return range_.setValue(value); }

    // Moves the upper bound, pulling the position inside.
    void setMax(double value) { range_.setMax(value); }

private:
    ValueRange range_;
};
