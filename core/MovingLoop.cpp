/*
 * Rereads the world position on each call and replaces only x.
 */
#include "core/MovingLoop.h"

#include "engine/SceneObject.h"

namespace tap {

void MovingLoop::placeAt(float x) {
    eng::Vec3 position = object().worldPosition();
    position.x = x;
    object().setWorldPosition(position);
}

} // namespace tap
