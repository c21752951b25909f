#include "base/value_range.h"

#include <cmath>

double ValueRange::clamped(double next) const
{
    if (next > max_)
        return max_;
    if (next < min_)
        return min_;
    return next;
}

bool ValueRange::setValue(double next)
{
    // nearbyint rounds in the default mode, to nearest with halves to even.
    const double rounded = clamped(std::nearbyint(next));
    if (rounded == value_)
        return false;
    value_ = rounded;
    return true;
}

void ValueRange::setMax(double max)
{
    max_ = max;
    value_ = clamped(value_);
}
