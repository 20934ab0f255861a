/*
 * Plays the states of an AnimatorController on one object. enter is the one way into a state;
 * advance then moves the time, applies the pose, fires the events passed and takes at most one
 * transition. Event hooks run arbitrary code that may destroy, disable or redirect the animator,
 * so entries_ is raised on every entry and controller change, and the code that fires events
 * compares it before going on. values_ holds one value per controller parameter, in the
 * controller's order.
 */
#include "engine/Animator.h"

#include "engine/AnimationLibrary.h"
#include "engine/AnimatorSystem.h"
#include "engine/Engine.h"
#include "engine/FieldReader.h"
#include "engine/Log.h"
#include "engine/Time.h"

#include <cmath>
#include <utility>

namespace eng {
namespace {

using Type = AnimatorParameterType;

std::string_view typeName(Type t) {
    switch (t) {
    case Type::Trigger: return "trigger";
    case Type::Bool: return "bool";
    case Type::Int: return "int";
    case Type::Float: return "float";
    }
    return "parameter";
}

} // namespace

void Animator::readFields(const FieldReader& fields) {
    if (const JsonNode speed = fields.node()["speed"]; speed.isNumber())
        setSpeed(speed.asFloat());
    else if (speed.exists())
        Log::warning("Animator on {}: speed {} is not a number; 1 is used", object().path(), speed.compactText());
    if (const std::optional<std::string> path = fields.asset("controller")) {
        std::shared_ptr<const AnimatorController> c = animationLibrary(engine()).controller(*path);
        if (!c) Log::error("Animator on {}: controller {} could not be loaded; it plays nothing", object().path(), *path);
        setController(std::move(c));
    }
}

// Enabling again starts over in the default state, but parameter values stay as they were.
void Animator::onEnable() {
    animatorSystem(engine()).add(*this);
    if (controller_ && !controller_->states().empty()) enter(controller_->defaultState(), 0);
}

void Animator::onDisable() { animatorSystem(engine()).remove(*this); }

// Everything indexed by or taken from the old controller is dropped before the default state is
// entered. A disabled animator gets no state here; onEnable enters it later.
void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    bindings_.clear();
    reported_.clear();
    values_.clear();
    state_.reset();
    holding_ = false;
    startEventsDue_ = false;
    // Tells a fireEvents still running for the old controller to stop, even when no new state is
    // entered.
    ++entries_;
    if (!controller_) return;
    for (const AnimatorController::Parameter& p : controller_->parameters()) values_.push_back(p.defaultValue);
    if (isActiveAndEnabled() && !controller_->states().empty()) enter(controller_->defaultState(), 0);
}

// Parameters.

bool Animator::firstReportOf(std::string key) const { return reported_.insert(std::move(key)).second; }

std::optional<std::size_t> Animator::parameter(std::string_view name, std::initializer_list<Type> types) const {
    if (!controller_) {
        // The prefixes ("parameter:", "type:", "state:", "clip:") keep reports apart, so an
        // unknown state "Hit" is still logged after an unknown parameter "Hit". setController
        // clears the record.
        if (firstReportOf("parameter:" + std::string(name)))
            Log::warning("Animator on {} has no controller, so no parameter {}", object().path(), name);
        return std::nullopt;
    }
    const std::optional<std::size_t> index = controller_->parameterIndex(name);
    if (!index) {
        if (firstReportOf("parameter:" + std::string(name)))
            Log::warning("Animator on {}: controller {} has no parameter {}", object().path(), controller_->path(),
                         name);
        return std::nullopt;
    }
    const Type type = controller_->parameters()[*index].type;
    // The returned index is valid for values_ too. When nothing matches, the message names the
    // first type of the list as the expected one.
    for (Type t : types)
        if (t == type) return index;
    if (firstReportOf("type:" + std::string(name)))
        Log::warning("Animator on {}: parameter {} of {} is of type {}, not {}", object().path(), name,
                     controller_->path(), typeName(type), typeName(*types.begin()));
    return std::nullopt;
}

bool Animator::hasParameter(std::string_view name) const {
    return controller_ && controller_->parameterIndex(name).has_value();
}

void Animator::setTrigger(std::string_view name) {
    if (auto i = parameter(name, {Type::Trigger})) values_[*i] = 1;
}

void Animator::resetTrigger(std::string_view name) {
    if (auto i = parameter(name, {Type::Trigger})) values_[*i] = 0;
}

void Animator::setBool(std::string_view name, bool value) {
    if (auto i = parameter(name, {Type::Bool})) values_[*i] = value ? 1 : 0;
}

void Animator::setInt(std::string_view name, int value) {
    if (auto i = parameter(name, {Type::Int})) values_[*i] = value;
}

void Animator::setFloat(std::string_view name, float value) {
    // An infinite or NaN value could spread into time_ through a state's speed parameter.
    if (!std::isfinite(value)) {
        Log::warning("Animator on {}: float {} set to {}; ignored", object().path(), name, value);
        return;
    }
    if (auto i = parameter(name, {Type::Float})) values_[*i] = value;
}

bool Animator::getBool(std::string_view name) const {
    // A trigger can be read as a bool: true from setTrigger until it is reset or a transition uses
    // it up.
    const auto i = parameter(name, {Type::Bool, Type::Trigger});
    return i && values_[*i] != 0;
}

int Animator::getInt(std::string_view name) const {
    const auto i = parameter(name, {Type::Int});
    return i ? static_cast<int>(values_[*i]) : 0;
}

float Animator::getFloat(std::string_view name) const {
    const auto i = parameter(name, {Type::Float});
    return i ? static_cast<float>(values_[*i]) : 0.0f;
}

// Playback control.

std::optional<std::size_t> Animator::playableState(std::string_view state, int layer, std::string_view call) const {
    if (layer != 0) {
        Log::warning("Animator on {}: {}({}) on layer {} ignored; only layer 0 exists", object().path(), call, state,
                     layer);
        return std::nullopt;
    }
    const std::optional<std::size_t> index = controller_ ? controller_->stateIndex(state) : std::nullopt;
    if (!index && firstReportOf("state:" + std::string(state)))
        Log::warning("Animator on {}: {}({}) ignored; controller {} has no such state", object().path(), call, state,
                     controller_ ? controller_->path() : std::string("(none)"));
    return index;
}

void Animator::play(std::string_view state, int layer, float normalizedTime) {
    // Playing the current state again restarts it. Its start events wait for the next advance, so
    // no hook runs inside this call.
    if (auto index = playableState(state, layer, "play")) enter(*index, std::isfinite(normalizedTime) ? normalizedTime : 0);
}

void Animator::hold(std::string_view state, int layer, float normalizedTime) {
    const auto index = playableState(state, layer, "hold");
    if (!index) return;
    enter(*index, std::isfinite(normalizedTime) ? normalizedTime : 0);
    // Must follow enter, which clears holding_ and makes the start events due. A held state shows
    // its pose, but fires no events and takes no transitions until a state is entered again.
    holding_ = true;
    startEventsDue_ = false;
}

// A negative speed is accepted and runs the time backwards.
void Animator::setSpeed(float speed) {
    if (!std::isfinite(speed)) {
        Log::warning("Animator on {}: speed {} ignored", object().path(), speed);
        return;
    }
    speed_ = speed;
}

// Queries.

const AnimatorController::State* Animator::state() const {
    return controller_ && state_ ? &controller_->states()[*state_] : nullptr;
}

// The fallback of 1 also covers clips of length 0, so callers can divide by the result. For a
// state without a clip, normalized time then equals time_.
double Animator::stateDuration() const {
    const AnimatorController::State* s = state();
    return s && s->clip && s->clip->length() > 0 ? s->clip->length() : 1.0;
}

double Animator::stateSpeed() const {
    const AnimatorController::State* s = state();
    if (!s) return 0;
    // The parameter multiplies the state's own speed: speed 2 with a parameter at 0.5 gives 1, and
    // a parameter at 0 stops the state.
    return s->speed * (s->speedParameter ? values_[*s->speedParameter] : 1.0);
}

float Animator::currentStateSpeed() const { return static_cast<float>(stateSpeed()); }

std::string_view Animator::currentState() const {
    const AnimatorController::State* s = state();
    return s ? std::string_view(s->name) : std::string_view();
}

// Not wrapped: 3 seconds into a looping clip of 2 seconds reads 1.5.
double Animator::normalizedTime() const { return state() ? time_ / stateDuration() : 0; }

double Animator::firstClipLength() const { return controller_ ? controller_->firstClipLength() : 0; }

double Animator::clipLength(std::string_view clip) const {
    if (const AnimationClip* c = controller_ ? controller_->findClip(clip) : nullptr) return c->length();
    if (firstReportOf("clip:" + std::string(clip)))
        Log::warning("Animator on {}: no state plays a clip {}; its length reads 0", object().path(), clip);
    return 0;
}

// Playback.

std::shared_ptr<const AnimationBinding> Animator::binding(const std::shared_ptr<const AnimationClip>& clip) {
    // The raw pointer is a sound key because the binding shares ownership of its clip, so the
    // address cannot be reused while the entry exists. States with the same clip share one
    // binding.
    std::shared_ptr<const AnimationBinding>& b = bindings_[clip.get()];
    if (!b) b = std::make_shared<const AnimationBinding>(clip, object());
    return b;
}

void Animator::enter(std::size_t state, double normalizedTime) {
    // Set first, since stateDuration reads the current state: entering a 2 second clip at 0.25
    // gives a time_ of 0.5.
    state_ = state;
    holding_ = false;
    ++entries_;
    time_ = normalizedTime * stateDuration();
    startEventsDue_ = true;
    // Shows the new pose at once and not only on the next advance.
    if (const auto& clip = controller_->states()[state].clip) binding(clip)->applyPose(time_);
}

// Static, and working on a Ref, so that it can be asked after the animator is gone. The entry
// number also catches a hook that played the same state again, which comparing states would miss.
bool Animator::stillPlaying(const Ref<Animator>& self, std::uint64_t entry) {
    const Animator* a = self.get();
    return a && a->isActiveAndEnabled() && a->entries_ == entry;
}

// False means a hook ended this playback; the caller must then return without touching any member,
// as the animator may no longer exist.
bool Animator::fireEvents(double from, double to, bool fromIncluded) {
    const AnimatorController::State* s = state();
    if (!s || !s->clip) return true;
    // Held here: a hook may swap the controller, which drops this binding from the map.
    const std::shared_ptr<const AnimationBinding> b = binding(s->clip);
    const Ref<Animator> self(this);
    const std::uint64_t entry = entries_;
    return b->fireEvents(from, to, fromIncluded, [&] { return stillPlaying(self, entry); });
}

void Animator::advance(double dt) {
    const AnimatorController::State* s = state();
    if (!s || holding_) return;
    const Ref<Animator> self(this);
    if (startEventsDue_) {
        // Cleared before the hooks run, so that a hook calling play leaves its own new flag set.
        startEventsDue_ = false;
        // Equal ends with the start included fire just the events at time_. The later call leaves
        // its start out, so an event at 0 does not fire twice.
        if (!fireEvents(time_, time_, true)) return;
    }
    // Taken before the pose is applied, so that any change the pose brings about is noticed. `s`
    // is still valid, since a controller swap would have made fireEvents return false.
    const std::uint64_t entry = entries_;
    const double previous = time_;
    time_ += dt * speed_ * stateSpeed();
    if (s->clip) binding(s->clip)->applyPose(time_);
    // The pose may have deactivated this object.
    if (!stillPlaying(self, entry) || !fireEvents(previous, time_, false)) return;
    if (const AnimatorController::Transition* t = transitionToTake(previous)) take(*t);
}

bool Animator::conditionsHold(const AnimatorController::Transition& t) const {
    using Mode = AnimatorController::ConditionMode;
    // A transition without conditions passes. Nothing is changed here, so a trigger stays set
    // while its transition waits for the exit time.
    for (const AnimatorController::Condition& c : t.conditions) {
        const double v = values_[c.parameter];
        bool holds = false;
        switch (c.mode) {
        case Mode::If: holds = v != 0; break;
        case Mode::IfNot: holds = v == 0; break;
        case Mode::Greater: holds = v > c.threshold; break;
        case Mode::Less: holds = v < c.threshold; break;
        case Mode::Equals: holds = v == c.threshold; break;
        case Mode::NotEquals: holds = v != c.threshold; break;
        }
        if (!holds) return false;
    }
    return true;
}

bool Animator::exitTimeReached(const AnimatorController::Transition& t, double previousTime) const {
    if (!t.exitTime) return true;
    // The tolerance lets a sum of steps that falls just short of the exit time through rounding
    // still count.
    const double exit = *t.exitTime - Time::kTolerance;
    const double now = time_ / stateDuration();
    const AnimationClip* clip = state()->clip.get();
    // Below 1 on a looping clip the exit comes round again in every loop; a step that
    // wrapped has passed it.
    if (clip && clip->loop() && *t.exitTime < 1) {
        const double before = previousTime / stateDuration();
        // With an exit time of 0.9, a step from 0.85 to 1.05 ends at 0.05 of the new loop, but the
        // change of whole loops from 0 to 1 shows that 0.9 was passed.
        return now - std::floor(now) >= exit || std::floor(now) > std::floor(before);
    }
    // An exit time of 1 or more counts whole loops: 2.5 needs two and a half.
    return now >= exit;
}

const AnimatorController::Transition* Animator::transitionToTake(double previousTime) const {
    auto takes = [&](const AnimatorController::Transition& t) {
        return conditionsHold(t) && exitTimeReached(t, previousTime);
    };
    // Any-state transitions go before the state's own, and within each list the first that fits
    // wins.
    for (const AnimatorController::Transition& t : controller_->anyStateTransitions())
        if ((t.to != *state_ || t.canTransitionToSelf) && takes(t)) return &t;
    for (const AnimatorController::Transition& t : state()->transitions)
        if (takes(t)) return &t;
    return nullptr;
}

void Animator::take(const AnimatorController::Transition& t) {
    // Triggers are used up before any hook of the new state runs, so one set by such a hook
    // survives. Only triggers named in this transition's conditions are reset.
    for (const AnimatorController::Condition& c : t.conditions)
        if (controller_->parameters()[c.parameter].type == Type::Trigger) values_[c.parameter] = 0;
    enter(t.to, 0);
    // The start events fire right here and not on the next advance. The flag is cleared first for
    // the same reason as in advance. `t` belongs to the controller, which a hook may replace, so
    // do not read it after the events.
    startEventsDue_ = false;
    fireEvents(time_, time_, true);
}

} // namespace eng
