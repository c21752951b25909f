#include "navigation/offset_range.h"

#include <cmath>

double OffsetRange::clamped(double value) const
{
    if (value > max_)
        return max_;
    if (value < min_)
        return min_;
    return value;
}

void OffsetRange::SetPosition(double value)
{
    // nearbyint rounds in the default mode, to nearest with halves to even.
    const double next = clamped(std::nearbyint(value));
    if (next == position_)
        return;
    position_ = next;
    if (OnChange)
        OnChange();
}

void OffsetRange::SetMax(double value)
{
    max_ = value;
    position_ = clamped(position_);
}
