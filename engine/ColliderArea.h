#pragma once
#include "engine/Bounds.h"
#include "engine/Vec.h"

namespace eng {

enum class ColliderShape { Box, Circle };

// Where a collider lies in the world's XY plane for one step. A rotated box counts
// as the box around it; a circle stays round under any scale, by its largest axis.
struct ColliderArea {
    ColliderShape shape = ColliderShape::Box;
    // The box itself, or the box around the circle.
    Bounds box;
    Vec2 center;
    float radius = 0;

    // Edges that only touch do not count, so tiles laid side by side never meet.
    bool overlaps(const ColliderArea& other) const;
    // Points on the edge count.
    bool contains(Vec2 point) const;
};

} // namespace eng
