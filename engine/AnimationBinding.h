#pragma once
#include "engine/AnimationClip.h"
#include "engine/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class SceneObject;
class SpriteRenderer;

// A clip bound to the object that plays it: each curve's target is looked up once below
// that object (a missing one is logged then and its curve skipped), and events call hooks
// on that object's components.
class AnimationBinding {
public:
    AnimationBinding(std::shared_ptr<const AnimationClip> clip, SceneObject& root);

    // Sets every target to its value `time` seconds into playback: looping clips wrap,
    // others hold their last pose after the end.
    void applyPose(double time) const;

    // Calls, in time order, the hooks of the events that playback from `from` to `to`
    // seconds passes: those in (from, to], plus those exactly at `from` when `fromIncluded`
    // (a state that starts). Looping clips fire their events again on every pass. Playing
    // backwards fires nothing. Stops early, returning false, as soon as `stillPlaying`
    // turns false after a call.
    bool fireEvents(double from, double to, bool fromIncluded, const std::function<bool()>& stillPlaying) const;

private:
    struct Target {
        Ref<SceneObject> object;
        Ref<SpriteRenderer> renderer;
    };
    void apply(const AnimationClip::Curve& curve, const Target& target, double clipTime) const;
    void call(const AnimationClip::Event& event) const;
    std::string describeRoot() const;

    std::shared_ptr<const AnimationClip> clip_;
    Ref<SceneObject> root_;
    // One per curve, in the clip's order.
    std::vector<Target> targets_;
};

} // namespace eng
