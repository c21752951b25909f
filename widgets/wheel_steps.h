#pragma once

// Turns wheel deltas into whole notches. A classic wheel sends 120 per notch; a
// high-resolution one sends smaller deltas that must add up to a notch first.
class WheelSteps {
public:
    static constexpr int Notch = 120;

    // Adds a delta in eighths of a degree and returns the whole notches now
    // completed: positive away from the user, negative toward them.
    int add(int delta)
    {
        rest_ += delta;
        const int steps = rest_ / Notch;
        rest_ -= steps * Notch;
        return steps;
    }

private:
    int rest_ = 0;
};
