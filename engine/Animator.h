#pragma once
#include "engine/AnimationBinding.h"
#include "engine/AnimatorController.h"
#include "engine/Component.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Plays an animator controller on its object: one layer, instant transitions. Each frame
// in the animate phase the current state moves on by the scaled step × speed, its pose is
// applied, its events call hooks on this object's components, and then at most one
// transition is taken (any-state transitions first, in listed order), consuming the triggers
// it tested. Activation starts the default state; parameter values survive deactivation.
// Content fields: {"controller": "res:anim/hero", "speed": 1}.
class Animator : public Component {
public:
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
    // Parameters start again from the new controller's defaults, and the default state plays
    // while the animator is active. Null plays nothing.
    void setController(std::shared_ptr<const AnimatorController> controller);

    // Parameters. Names the controller lacks, or values of the wrong type, are logged once
    // per name and ignored; getters then read 0 / false.
    bool hasParameter(std::string_view name) const;
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    void setBool(std::string_view name, bool value);
    void setInt(std::string_view name, int value);
    void setFloat(std::string_view name, float value);
    // A trigger reads as a bool: set until a transition consumes it or it is reset.
    bool getBool(std::string_view name) const;
    int getInt(std::string_view name) const;
    float getFloat(std::string_view name) const;

    // Starts `state` at `normalizedTime` (0 its start, 1 one clip length in). Only layer 0
    // exists; an unknown state or layer is logged and the current state goes on.
    void play(std::string_view state, int layer = 0, float normalizedTime = 0);
    // Shows `state`'s pose at `normalizedTime` and stays there: no time passes and no
    // transitions or events happen until the next play, controller change or activation.
    void hold(std::string_view state, int layer, float normalizedTime);
    bool holding() const { return holding_; }

    // The animator's own multiplier over every state's speed.
    float speed() const { return speed_; }
    void setSpeed(float speed);
    // The current state's speed times its speed parameter (the animator's speed apart);
    // 0 when nothing plays.
    float currentStateSpeed() const;
    // Empty when nothing plays.
    std::string_view currentState() const;
    // Clip lengths since the state started (1.5 = halfway through the second loop). A state
    // without a clip, or with an empty one, counts one second as its length.
    double normalizedTime() const;

    // Seconds; 0 (logged for a named clip) when there is no such clip.
    double firstClipLength() const;
    // A clip of the controller's states, by content path or name ("anim/hero/idle" or "idle").
    double clipLength(std::string_view clip) const;

    void readFields(const FieldReader& fields) override;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class AnimatorSystem;
    // One frame of playback by `dt` scaled seconds.
    void advance(double dt);

    const AnimatorController::State* state() const;
    double stateDuration() const;
    double stateSpeed() const;
    void enter(std::size_t state, double normalizedTime);
    // The binding of a clip to this object, made on first use.
    std::shared_ptr<const AnimationBinding> binding(const std::shared_ptr<const AnimationClip>& clip);
    // Events of the current state from `from` to `to`; false when playback changed meanwhile.
    bool fireEvents(double from, double to, bool fromIncluded);
    bool conditionsHold(const AnimatorController::Transition& t) const;
    bool exitTimeReached(const AnimatorController::Transition& t, double previousTime) const;
    const AnimatorController::Transition* transitionToTake(double previousTime) const;
    void take(const AnimatorController::Transition& t);

    // The index of a parameter of one of `types` (the first is named in the log line).
    std::optional<std::size_t> parameter(std::string_view name, std::initializer_list<AnimatorParameterType> types) const;
    // The index of a state `call` (play or hold) may start.
    std::optional<std::size_t> playableState(std::string_view state, int layer, std::string_view call) const;
    // Whether the animator still lives, runs and plays the entry it played before a call.
    static bool stillPlaying(const Ref<Animator>& self, std::uint64_t entry);
    // True the first time for `key`, so repeated calls with one bad name log once.
    bool firstReportOf(std::string key) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::map<const AnimationClip*, std::shared_ptr<const AnimationBinding>> bindings_;
    // By the controller's parameter index; triggers and bools as 0 / 1.
    std::vector<double> values_;
    std::optional<std::size_t> state_;
    // Seconds of clip time since the current state's start (not wrapped).
    double time_ = 0;
    bool startEventsDue_ = false;
    bool holding_ = false;
    float speed_ = 1;
    // Changes with every state entry, so events know when a call they made replaced them.
    std::uint64_t entries_ = 0;
    mutable std::set<std::string, std::less<>> reported_;
};

} // namespace eng
