/*
 * Connects an animation clip to the objects below one root. The constructor resolves each curve's
 * path once, applyPose writes the curve values for a given time, and fireEvents calls the hooks
 * whose times a step has passed. Objects are held through references that can turn null, so a
 * target destroyed during play is passed over. Poses and events are separate calls, and the caller
 * supplies the times for both.
 */
#include "engine/AnimationBinding.h"

#include "engine/Component.h"
#include "engine/Hooks.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <typeindex>

namespace eng {
namespace {

// A looping clip far shorter than a frame would otherwise pass its events countless times.
constexpr double kMaxLoopsPerStep = 1000;

// These properties are written through the SpriteRenderer; the others need the object alone.
bool needsRenderer(AnimatedProperty p) {
    return p == AnimatedProperty::Alpha || p == AnimatedProperty::Color || p == AnimatedProperty::Sprite;
}

} // namespace

AnimationBinding::AnimationBinding(std::shared_ptr<const AnimationClip> clip, SceneObject& root)
    : clip_(std::move(clip)), root_(&root) {
    for (const AnimationClip::Curve& curve : clip_->curves()) {
        Target target;
        SceneObject* o = root.find(curve.path);
        if (!o) {
            Log::warning("Animation clip {}: no object {} below {}; its curve is skipped", clip_->path(), curve.path,
                         root.path());
        } else if (needsRenderer(curve.property) && !o->get<SpriteRenderer>()) {
            Log::warning("Animation clip {}: {} has no SpriteRenderer for its colour or sprite curve; skipped",
                         clip_->path(), o->path());
        } else {
            target.object = o;
            target.renderer = o->get<SpriteRenderer>();
        }
        // Pushed for skipped curves too, with an empty target: applyPose pairs curves and targets
        // by index.
        targets_.push_back(std::move(target));
    }
}

void AnimationBinding::applyPose(double time) const {
    // A looping clip wraps: with length 2, time 5 gives 1 and time -0.5 gives 1.5. Otherwise the
    // time is held within the clip, so the last pose stays after the end. The length test also
    // avoids dividing by zero.
    const double length = clip_->length();
    const double clipTime = clip_->loop() && length > 0 ? time - std::floor(time / length) * length
                                                        : std::clamp(time, 0.0, length);
    for (std::size_t i = 0; i < targets_.size(); ++i) apply(clip_->curves()[i], targets_[i], clipTime);
}

void AnimationBinding::apply(const AnimationClip::Curve& curve, const Target& target, double t) const {
    SceneObject* o = target.object.get();
    if (!o) return;
    SpriteRenderer* r = target.renderer.get();
    if (needsRenderer(curve.property) && !r) return;
    // The whole vector is read first, so that a curve for one axis leaves the other axes as they
    // are.
    Vec3 position = o->localPosition();
    Vec3 scale = o->localScale();
    switch (curve.property) {
    case AnimatedProperty::PositionX:
        position.x = curve.numberAt(t);
        o->setLocalPosition(position);
        break;
    case AnimatedProperty::PositionY:
        position.y = curve.numberAt(t);
        o->setLocalPosition(position);
        break;
    case AnimatedProperty::ScaleX:
        scale.x = curve.numberAt(t);
        o->setLocalScale(scale);
        break;
    case AnimatedProperty::ScaleY:
        scale.y = curve.numberAt(t);
        o->setLocalScale(scale);
        break;
    case AnimatedProperty::Rotation:
        o->setLocalRotationZ(curve.numberAt(t));
        break;
    case AnimatedProperty::Alpha:
        r->setColor(r->color().withAlpha(curve.numberAt(t)));
        break;
    case AnimatedProperty::Color:
        r->setColor(curve.colorAt(t));
        break;
    case AnimatedProperty::Active:
        // Any value other than exactly 0 switches the object on.
        o->setActive(curve.numberAt(t) != 0);
        break;
    case AnimatedProperty::Sprite:
        // Set only on a change, so a sprite held over many frames is not assigned again in each.
        if (r->sprite() != curve.spriteAt(t)) r->setSprite(curve.spriteAt(t));
        break;
    }
}

// Returns false as soon as stillPlaying does, which tells the caller that a hook ended the
// playback; the remaining events are then not called.
bool AnimationBinding::fireEvents(double from, double to, bool fromIncluded,
                                  const std::function<bool()>& stillPlaying) const {
    const std::vector<AnimationClip::Event>& events = clip_->events();
    if (events.empty() || to < from) return true;
    // Sums of frame steps fall just short of round times, hence the slack.
    const double slack = Time::kTolerance;
    // The start is normally excluded and the end included, so an event on the border of two steps
    // fires in the first and not again in the second. fromIncluded lets an event at the very start
    // fire.
    auto passed = [&](double t) { return t <= to + slack && (fromIncluded ? t >= from - slack : t > from + slack); };
    auto fire = [&](const AnimationClip::Event& e) {
        call(e);
        // Asked after every hook, because the hook itself may have stopped the animation.
        return stillPlaying();
    };
    const double length = clip_->length();
    if (!clip_->loop() || length <= 0) {
        for (const AnimationClip::Event& e : events)
            if (passed(e.time) && !fire(e)) return false;
        return true;
    }
    // Counted from 0: far into the loops, first + 1 may equal first.
    const double first = std::floor(from / length);
    // Counts the loops entered after the first. With length 2, from 1.5 and to 4.5, first is 0 and
    // passes is 2, so an event at 0.25 is tried at 0.25, 2.25 and 4.25, and the last two fire.
    const double passes = std::min(std::floor((to + slack) / length) - first, kMaxLoopsPerStep);
    for (double pass = 0; pass <= passes; ++pass)
        for (const AnimationClip::Event& e : events)
            if (passed((first + pass) * length + e.time) && !fire(e)) return false;
    return true;
}

void AnimationBinding::call(const AnimationClip::Event& event) const {
    SceneObject* root = root_.get();
    if (!root) return;
    // Found first and called after: the hook may add components to the object.
    Component* target = nullptr;
    const Hooks::Call* hook = nullptr;
    for (const auto& owned : root->components()) {
        Component& c = *owned;
        // Components that are no longer alive are not called, though they may still be in the
        // list.
        if (!c.alive()) continue;
        // The lookup uses the component's dynamic type, and the first component with the hook gets
        // the call; later ones do not.
        if ((hook = Hooks::find(std::type_index(typeid(c)), event.hook))) {
            target = &c;
            break;
        }
    }
    if (!target) {
        // The clip remembers which hooks it has reported, so a looping clip does not repeat the
        // warning on each pass.
        if (clip_->firstReportOf(event.hook))
            Log::warning("Animation clip {}: no component on {} has the hook {}; its events are skipped",
                         clip_->path(), root->path(), event.hook);
        return;
    }
    // A failing hook is logged and goes no further, so the step and the events after it carry on.
    // An event without an argument passes an empty JsonNode.
    try {
        (*hook)(*target, event.arg ? JsonNode(*event.arg) : JsonNode());
    } catch (const std::exception& e) {
        Log::error("Animation event {} on {} failed: {}", event.hook, describeRoot(), e.what());
    } catch (...) {
        Log::error("Animation event {} on {} failed", event.hook, describeRoot());
    }
}

// The hook may have destroyed the object at once.
std::string AnimationBinding::describeRoot() const {
    const SceneObject* root = root_.get();
    return root ? root->path() : std::string("a destroyed object");
}

} // namespace eng
