#pragma once
#include "engine/Color.h"
#include "engine/Vec.h"

#include <concepts>

namespace eng {

// The value types a tween can move.
template <typename T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, Vec2> || std::same_as<T, Vec3> || std::same_as<T, Color>;

// Written as a * (1 - p) + b * p so both ends come out exactly.
inline float lerpValue(float a, float b, float p) { return a * (1 - p) + b * p; }
inline Vec2 lerpValue(Vec2 a, Vec2 b, float p) { return {lerpValue(a.x, b.x, p), lerpValue(a.y, b.y, p)}; }
inline Vec3 lerpValue(Vec3 a, Vec3 b, float p) {
    return {lerpValue(a.x, b.x, p), lerpValue(a.y, b.y, p), lerpValue(a.z, b.z, p)};
}
inline Color lerpValue(Color a, Color b, float p) {
    return {lerpValue(a.r, b.r, p), lerpValue(a.g, b.g, p), lerpValue(a.b, b.b, p), lerpValue(a.a, b.a, p)};
}

inline float addValue(float a, float b) { return a + b; }
inline Vec2 addValue(Vec2 a, Vec2 b) { return a + b; }
inline Vec3 addValue(Vec3 a, Vec3 b) { return a + b; }
inline Color addValue(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

} // namespace eng
