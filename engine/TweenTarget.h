#pragma once
#include "engine/Ref.h"

namespace eng {

class Component;
class SceneObject;
class Tracked;

// The scene object or component a tween belongs to, held weakly. It counts as gone
// once destroyed or once it or an ancestor is queued for destruction, so a tween
// never completes on something that is about to disappear.
class TweenTarget {
public:
    TweenTarget() = default;
    TweenTarget(const Tracked& target);

    bool bound() const { return bound_; }
    bool alive() const;
    bool is(const Tracked& target) const { return bound_ && ref_.get() == &target; }

private:
    bool bound_ = false;
    bool hasObject_ = false;
    Ref<const Tracked> ref_;
    Ref<const SceneObject> object_;
    const Component* component_ = nullptr;  // the target itself when it is a component
};

} // namespace eng
