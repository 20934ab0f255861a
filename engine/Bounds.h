#pragma once
#include "engine/Transform.h"
#include "engine/Vec.h"

#include <algorithm>
#include <array>

namespace eng {

// Axis-aligned box in world units.
struct Bounds {
    Vec3 center{};
    Vec3 size{};
    Vec3 min() const { return center - size * 0.5f; }
    Vec3 max() const { return center + size * 0.5f; }

    // The box around a rectangle of `pose`'s local space (at local z 0), as the pose
    // moves, rotates, scales and mirrors it.
    static Bounds ofRect(const Pose& pose, Vec2 localMin, Vec2 localMax) {
        const std::array<Vec3, 4> corners{pose.apply({localMin.x, localMin.y, 0}),
                                          pose.apply({localMax.x, localMin.y, 0}),
                                          pose.apply({localMax.x, localMax.y, 0}),
                                          pose.apply({localMin.x, localMax.y, 0})};
        Vec3 lo = corners[0], hi = corners[0];
        for (const Vec3& c : corners) {
            lo = {std::min(lo.x, c.x), std::min(lo.y, c.y), std::min(lo.z, c.z)};
            hi = {std::max(hi.x, c.x), std::max(hi.y, c.y), std::max(hi.z, c.z)};
        }
        return {(lo + hi) * 0.5f, hi - lo};
    }
};

} // namespace eng
