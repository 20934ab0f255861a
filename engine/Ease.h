#pragma once

namespace eng {

// How a tween's progress maps to its value's progress. Out-quad is the default.
enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InOutSine, OutBack, OutBounce, InOutBounce };

// Eased progress for t in [0, 1]: exactly 0 at t <= 0 and 1 at t >= 1; out-back
// overshoots past 1 in between.
float applyEase(Ease ease, float t);

} // namespace eng
