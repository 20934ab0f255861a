/*
 * Tests flat collider areas against each other and against points. An overlap test first compares
 * the surrounding boxes and goes on to exact circle geometry only when those meet. Distances stay
 * squared throughout, so no square root is needed. Nothing is stored between calls.
 */
#include "engine/ColliderArea.h"

#include <algorithm>

namespace eng {
namespace {

float squared(float v) { return v * v; }

bool boxesOverlap(const Bounds& a, const Bounds& b) {
    const Vec3 aMin = a.min(), aMax = a.max(), bMin = b.min(), bMax = b.max();
    // Strict comparisons leave out shared edges: for x spans 0..1 and 1..2, the test 1 < 1 fails.
    return aMin.x < bMax.x && bMin.x < aMax.x && aMin.y < bMax.y && bMin.y < aMax.y;
}

// Clamping the centre into the box gives the box's nearest point. With centre (5, 0), radius 2 and
// a box ending at x = 3, that point is (3, 0) and 4 < 4 is false, so touching is no overlap. A
// centre inside the box gives distance 0.
bool circleOverlapsBox(const ColliderArea& circle, const Bounds& box) {
    const Vec3 lo = box.min(), hi = box.max();
    const Vec2 nearest{std::clamp(circle.center.x, lo.x, hi.x), std::clamp(circle.center.y, lo.y, hi.y)};
    return squared(nearest.x - circle.center.x) + squared(nearest.y - circle.center.y) < squared(circle.radius);
}

} // namespace

bool ColliderArea::overlaps(const ColliderArea& other) const {
    // Rejecting here is valid for circles too, because box encloses the circle.
    if (!boxesOverlap(box, other.box)) return false;
    if (shape == ColliderShape::Circle && other.shape == ColliderShape::Circle)
        return squared(center.x - other.center.x) + squared(center.y - other.center.y) <
               squared(radius + other.radius);
    if (shape == ColliderShape::Circle) return circleOverlapsBox(*this, other.box);
    if (other.shape == ColliderShape::Circle) return circleOverlapsBox(other, box);
    return true;
}

bool ColliderArea::contains(Vec2 point) const {
    if (shape == ColliderShape::Circle)
        return squared(point.x - center.x) + squared(point.y - center.y) <= squared(radius);
    const Vec3 lo = box.min(), hi = box.max();
    return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y;
}

} // namespace eng
