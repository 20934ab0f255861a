#pragma once
#include "engine/Vec.h"

namespace eng {

// One coordinate of a vector by axis (0: x, 1: y), for code that works the same
// along either axis (layout groups, sliders, scroll views).
inline float& along(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
inline float along(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

} // namespace eng
