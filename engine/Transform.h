#pragma once
#include "engine/Vec.h"

namespace eng {

// A 2D pose with depth: translation, z rotation (degrees) and scale, as an affine map.
struct Pose {
    Vec3 position{};
    float rotationZ = 0;
    Vec3 scale{1, 1, 1};

    // Maps a point from this pose's local space into its parent's space.
    Vec3 apply(Vec3 p) const;
    // The inverse of apply.
    Vec3 applyInverse(Vec3 p) const;
    // This pose followed by `child`: the child's pose expressed in this pose's parent space.
    Pose compose(const Pose& child) const;
    // The local pose that, composed under this pose, gives `world` (inverse of compose).
    Pose relativeTo(const Pose& world) const;

private:
    bool mirrored() const { return (scale.x < 0) != (scale.y < 0); }
};

} // namespace eng
