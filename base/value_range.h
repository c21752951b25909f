#pragma once

// A whole number kept within bounds, as a spin control holds its value. The
// value is floating but always whole.
class ValueRange {
public:
    double value() const { return value_; }
    double min() const { return min_; }
    double max() const { return max_; }

    // Rounds half to even and clamps into the bounds; true when that changed the value.
    bool setValue(double next);

    // Moves the upper bound, pulling the value inside.
    void setMax(double max);

private:
    double clamped(double next) const;

    double value_ = 0;
    double min_ = 0;
    double max_ = 1;
};
