#pragma once
#include "engine/Vec.h"

namespace eng {

// An axis-aligned rectangle: x, y is its bottom-left corner.
struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    friend bool operator==(const UiRect&, const UiRect&) = default;
};

} // namespace eng
