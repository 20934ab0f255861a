#pragma once
#include <algorithm>
#include <cstdint>

namespace demo {

// A straight (not premultiplied) colour in 0..1.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
};

inline Rgba hex(std::uint32_t rgb, float alpha = 1) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
}

inline Rgba mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Towards black for `amount` below 0, towards white above.
inline Rgba shade(Rgba c, float amount) {
    const Rgba target = amount < 0 ? Rgba{0, 0, 0, c.a} : Rgba{1, 1, 1, c.a};
    return mix(c, target, std::clamp(amount < 0 ? -amount : amount, 0.0f, 1.0f));
}

inline Rgba withAlpha(Rgba c, float alpha) { return {c.r, c.g, c.b, alpha}; }

} // namespace demo
