#include "engine/TweenTarget.h"

#include "engine/Component.h"
#include "engine/SceneObject.h"

namespace eng {
namespace {

const SceneObject* objectOf(const Tracked& target) {
    if (auto* o = dynamic_cast<const SceneObject*>(&target)) return o;
    if (auto* c = dynamic_cast<const Component*>(&target)) return &c->object();
    return nullptr;
}

} // namespace

TweenTarget::TweenTarget(const Tracked& target) : bound_(true), ref_(&target), object_(objectOf(target)) {
    hasObject_ = object_.get() != nullptr;
    component_ = dynamic_cast<const Component*>(&target);
}

bool TweenTarget::alive() const {
    if (!ref_) return false;
    // Other Tracked kinds have no destroy queue to look at.
    if (!hasObject_) return true;
    if (!object_) return false;
    // ref_ is alive here, so the component pointer is too.
    if (component_ && component_->destroyQueued()) return false;
    // Only the object a destroy was asked for is marked, not its children.
    for (const SceneObject* o = object_.get(); o; o = o->parent())
        if (o->destroyQueued()) return false;
    return true;
}

} // namespace eng
