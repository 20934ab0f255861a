/*
 * Holds a colour as four floats, opaque white by default; comparison is exact and withAlpha
 * returns a changed copy without clamping.
 */
#pragma once

namespace eng {

// Linear RGBA in 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
};

} // namespace eng
