#pragma once

// How far one wheel step moves the offset: two rows of the view.
inline constexpr double WheelStepBytes = 8;
