/*
 * Maps points and poses between a pose's local space and its parent's. A point is scaled, then
 * turned, then shifted, and the inverse undoes these steps in the opposite order. Composing and
 * its inverse use those point maps for the position and combine rotation and scale separately.
 */
#include "engine/Transform.h"

#include <cmath>
#include <numbers>

namespace eng {
namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

// A zero scale has no inverse; returning 0 collapses that axis instead of dividing by zero.
float safeInverse(float s) { return s == 0 ? 0 : 1.0f / s; }
} // namespace

Vec3 Pose::apply(Vec3 p) const {
    const float c = std::cos(rotationZ * kDegToRad), s = std::sin(rotationZ * kDegToRad);
    const float x = p.x * scale.x, y = p.y * scale.y;
    return {position.x + c * x - s * y, position.y + s * x + c * y, position.z + p.z * scale.z};
}

Vec3 Pose::applyInverse(Vec3 p) const {
    const float c = std::cos(rotationZ * kDegToRad), s = std::sin(rotationZ * kDegToRad);
    const float dx = p.x - position.x, dy = p.y - position.y;
    const float x = c * dx + s * dy, y = -s * dx + c * dy;
    return {x * safeInverse(scale.x), y * safeInverse(scale.y), (p.z - position.z) * safeInverse(scale.z)};
}

Pose Pose::compose(const Pose& child) const {
    Pose out;
    out.position = apply(child.position);
    // A negative x scale mirrors, which turns the child's spin the other way.
    out.rotationZ = rotationZ + (mirrored() ? -child.rotationZ : child.rotationZ);
    out.scale = {scale.x * child.scale.x, scale.y * child.scale.y, scale.z * child.scale.z};
    return out;
}

Pose Pose::relativeTo(const Pose& world) const {
    Pose out;
    out.position = applyInverse(world.position);
    // Undoes the sign flip in compose: a parent at 30 with x scale -1 and a child at 10 compose to
    // 20; here 20 - 30 = -10 is negated back to 10.
    const float spin = world.rotationZ - rotationZ;
    out.rotationZ = mirrored() ? -spin : spin;
    auto divide = [](float a, float b) { return b == 0 ? a : a / b; };
    out.scale = {divide(world.scale.x, scale.x), divide(world.scale.y, scale.y), divide(world.scale.z, scale.z)};
    return out;
}

} // namespace eng
