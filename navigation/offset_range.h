#pragma once

#include <cstdint>
#include <functional>

// The current offset as a position within a range. The position is floating
// but always whole; readers take its integer part.
class OffsetRange {
public:
    double Position() const { return position_; }
    double Min() const { return min_; }
    double Max() const { return max_; }

    // The offset every reader of the position uses: its integer part.
    std::int32_t Offset() const { return static_cast<std::int32_t>(position_); }

    // Rounds half to even, clamps into the range, and on a change stores the value
    // and calls OnChange before returning.
    void SetPosition(double value);

    // Moves the upper bound, pulling the position inside without calling OnChange.
    void SetMax(double value);

    std::function<void()> OnChange;

private:
    double clamped(double value) const;

    double position_ = 0;
    double min_ = 0;
    double max_ = 1;
};
