/*
 * Passes the position to the range and calls onChange, if set, when setValue returns true.
 */
#include "navigation/offset_range.h"

void OffsetRange::setPosition(double value)
{
    if (range_.setValue(value) && onChange)
        onChange();
}
