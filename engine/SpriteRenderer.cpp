/*
 * Supplies a sprite renderer's bounds, creation index and template fields, with bounds computed
 * from the object's current pose on each call.
 */
#include "engine/SpriteRenderer.h"

#include "engine/ComponentTypes.h"
#include "engine/Engine.h"
#include "engine/FieldValues.h"
#include "engine/WorldPass.h"

namespace eng {

void SpriteRenderer::registerType() {
    static const bool registered = (ComponentTypes::add<SpriteRenderer>("SpriteRenderer"), true);
    (void)registered;
}

SpriteRenderer::SpriteRenderer() : creationIndex_(WorldPass::nextCreationIndex()) {}

Bounds SpriteRenderer::worldBounds() const {
    const Pose pose = object().worldPose();
    // Without a sprite there are no corners to transform.
    if (!sprite_) return {pose.position, {}};
    return Bounds::ofRect(pose, sprite_->localMin(), sprite_->localMax());
}

void SpriteRenderer::readFields(const FieldReader& fields) {
    const SceneObject& owner = object();
    readField(fields, owner, "sprite", sprite_);
    readField(fields, owner, "color", color_);
    readField(fields, owner, "sortingOrder", sortingOrder_);
    // Goes through setShown because the flag lives in the base class; the initial true is not
    // applied unless readField succeeds.
    if (bool shown = true; readField(fields, owner, "shown", shown)) setShown(shown);
}

} // namespace eng
