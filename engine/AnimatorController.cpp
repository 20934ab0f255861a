/*
 * Turns a JSON object into a finished state machine of animation clips and answers lookups on it.
 * Reading goes in passes: parameters, states, the default state, then transitions, because each
 * pass turns names into indexes of the lists built before it. Links are kept as those indexes, so
 * the lists may grow while reading but must not be reordered or shortened. Bad entries are logged
 * and left out or given a fallback, and the rest still loads.
 */
#include "engine/AnimatorController.h"

#include "engine/Log.h"

#include <cmath>
#include <utility>

namespace eng {
namespace {

// Reserved as a transition's `from`: it is compared before state names, so a state with this very
// name can be led to but gets no transitions of its own.
constexpr std::string_view kAnyState = "any";

std::optional<AnimatorParameterType> parameterType(std::string_view name) {
    if (name == "trigger") return AnimatorParameterType::Trigger;
    if (name == "bool") return AnimatorParameterType::Bool;
    if (name == "int") return AnimatorParameterType::Int;
    if (name == "float") return AnimatorParameterType::Float;
    return std::nullopt;
}

std::optional<AnimatorController::ConditionMode> conditionMode(std::string_view name) {
    using Mode = AnimatorController::ConditionMode;
    if (name == "if") return Mode::If;
    if (name == "ifNot") return Mode::IfNot;
    if (name == "greater") return Mode::Greater;
    if (name == "less") return Mode::Less;
    if (name == "equals") return Mode::Equals;
    if (name == "notEquals") return Mode::NotEquals;
    return std::nullopt;
}

// Splits the types into those that hold 0 or 1 and those that hold numbers. Reading defaults,
// matching condition modes and accepting speed parameters all depend on this split.
bool isSwitch(AnimatorParameterType t) { return t == AnimatorParameterType::Trigger || t == AnimatorParameterType::Bool; }

} // namespace

std::shared_ptr<const AnimatorController> AnimatorController::fromJson(std::string path, const Json& json,
                                                                       const ClipLookup& clips) {
    const JsonNode root(json);
    if (!root.isObject()) {
        Log::error("Animator controller {} is not a JSON object", path);
        return nullptr;
    }
    // The constructor is private, so std::make_shared cannot be used here. The object is filled
    // through this non-const pointer and becomes const on return.
    std::shared_ptr<AnimatorController> c(new AnimatorController());
    c->path_ = std::move(path);
    c->readParameters(root["parameters"].items());
    c->readStates(root["states"].items(), clips);
    if (c->states_.empty()) {
        Log::warning("Animator controller {} has no states; it plays nothing", c->path_);
        return c;
    }
    if (const JsonNode name = root["default"]; name.exists()) {
        if (auto index = c->stateIndex(name.textOr()))
            c->defaultState_ = *index;
        else
            Log::warning("Animator controller {}: default state {} does not exist; {} is the default", c->path_,
                         name.compactText(), c->states_.front().name);
    }
    c->readTransitions(root["transitions"].items());
    return c;
}

void AnimatorController::readParameters(const std::vector<JsonNode>& nodes) {
    for (const JsonNode& node : nodes) {
        Parameter p;
        p.name = node["name"].textOr();
        const std::optional<AnimatorParameterType> type = parameterType(node["type"].textOr());
        if (p.name.empty() || !type) {
            Log::warning("Animator controller {}: parameter {} needs a name and a type (trigger, bool, int, float); "
                         "skipped",
                         path_, node.compactText());
            continue;
        }
        if (parameterIndex(p.name)) {
            Log::warning("Animator controller {}: parameter {} is declared twice; the first one counts", path_, p.name);
            continue;
        }
        p.type = *type;
        const JsonNode value = node["default"];
        // Every type is stored as a double: a switch as 1 or 0, an int widened, and a float only
        // if finite, since an infinity or NaN would spread into whatever is computed from it.
        if (isSwitch(p.type))
            p.defaultValue = value.asBool() ? 1 : 0;
        else if (p.type == AnimatorParameterType::Int)
            p.defaultValue = static_cast<double>(value.asInt32());
        else
            p.defaultValue = std::isfinite(value.asDouble()) ? value.asDouble() : 0;
        parameters_.push_back(std::move(p));
    }
}

void AnimatorController::readStates(const std::vector<JsonNode>& nodes, const ClipLookup& clips) {
    for (const JsonNode& node : nodes) {
        State s;
        s.name = node["name"].textOr();
        // A skipped state takes up no index. When the name is a repeat, transitions that use it
        // resolve to the first state so named.
        if (s.name.empty() || stateIndex(s.name)) {
            Log::warning("Animator controller {}: a state needs a name of its own; {} skipped", path_,
                         node["name"].compactText());
            continue;
        }
        if (const JsonNode clip = node["clip"]; clip.exists()) {
            // A reference that is not a string, an empty lookup function and a failed lookup all
            // end as a null clip. The state is still added, so transitions can name it.
            s.clip = clip.isString() && clips ? clips(clip.textOr()) : nullptr;
            if (!s.clip)
                Log::error("Animator controller {}: state {} names a missing clip {}; it plays nothing", path_, s.name,
                           clip.compactText());
        }
        if (const JsonNode speed = node["speed"]; speed.exists()) {
            if (speed.isNumber() && std::isfinite(speed.asDouble()))
                s.speed = speed.asFloat();
            else
                Log::warning("Animator controller {}: state {} has a speed {} that is not a number; 1 is used", path_,
                             s.name, speed.compactText());
        }
        if (const JsonNode name = node["speedParameter"]; name.exists()) {
            const std::optional<std::size_t> p = parameterIndex(name.textOr());
            if (p && !isSwitch(parameters_[*p].type)) {
                s.speedParameter = p;
            } else {
                Log::error("Animator controller {}: state {} names a speed parameter {} that is not a float or int "
                           "parameter; it plays nothing",
                           path_, s.name, name.compactText());
                // Only the clip goes; the state keeps its index and its name, so transitions that
                // name it still resolve.
                s.clip = nullptr;
            }
        }
        states_.push_back(std::move(s));
    }
}

void AnimatorController::readTransitions(const std::vector<JsonNode>& nodes) {
    // `i` counts every listed entry, dropped ones too, so the number in a log line is the entry's
    // zero-based position in the content.
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const JsonNode& node = nodes[i];
        std::optional<Transition> t = readTransition(node, i);
        if (!t) continue;
        const std::string from = node["from"].textOr();
        if (from == kAnyState) {
            anyState_.push_back(std::move(*t));
        } else if (auto index = stateIndex(from)) {
            states_[*index].transitions.push_back(std::move(*t));
        } else {
            Log::error("Animator controller {}: transition {} starts from a missing state {}; dropped", path_, i,
                       node["from"].compactText());
        }
    }
}

std::optional<AnimatorController::Transition> AnimatorController::readTransition(const JsonNode& node,
                                                                                 std::size_t index) const {
    Transition t;
    const std::optional<std::size_t> to = stateIndex(node["to"].textOr());
    if (!to) {
        Log::error("Animator controller {}: transition {} leads to a missing state {}; dropped", path_, index,
                   node["to"].compactText());
        return std::nullopt;
    }
    t.to = *to;
    // One bad condition drops the whole transition; leaving out just that test would let it be
    // taken more easily than the content asks.
    for (const JsonNode& c : node["conditions"].items()) {
        std::optional<Condition> condition = readCondition(c, index);
        if (!condition) return std::nullopt;
        t.conditions.push_back(*condition);
    }
    const JsonNode exitTime = node["exitTime"];
    const JsonNode hasExitTime = node["hasExitTime"];
    // An explicit `hasExitTime` decides; without it, the presence of `exitTime` does. So
    // {"exitTime": 0.5} gives 0.5, adding "hasExitTime": false gives none, and {"hasExitTime":
    // true, "exitTime": -1} gives 1.0, one clip length after the state's start.
    if (hasExitTime.exists() ? hasExitTime.asBool() : exitTime.exists())
        t.exitTime = exitTime.isNumber() && exitTime.asDouble() >= 0 ? exitTime.asDouble() : 1.0;
    if (t.conditions.empty() && !t.exitTime) {
        Log::error("Animator controller {}: transition {} has neither conditions nor an exit time; dropped", path_,
                   index);
        return std::nullopt;
    }
    if (const JsonNode self = node["canTransitionToSelf"]; self.exists()) t.canTransitionToSelf = self.asBool();
    return t;
}

std::optional<AnimatorController::Condition> AnimatorController::readCondition(const JsonNode& node,
                                                                               std::size_t transition) const {
    const std::string name = node["parameter"].textOr();
    const std::optional<std::size_t> p = parameterIndex(name);
    if (!p) {
        Log::error("Animator controller {}: transition {} names a missing parameter {}; dropped", path_, transition,
                   node["parameter"].compactText());
        return std::nullopt;
    }
    const std::optional<ConditionMode> mode = conditionMode(node["mode"].textOr());
    const bool switchMode = mode == ConditionMode::If || mode == ConditionMode::IfNot;
    // Switches go only with if and ifNot, numbers only with the other four modes. "greater" on a
    // bool compares false with true and is refused; "if" on an int compares true with false and is
    // refused too. An unknown mode also makes `switchMode` false, so `!mode` has to catch it.
    if (!mode || switchMode != isSwitch(parameters_[*p].type)) {
        Log::error("Animator controller {}: transition {} tests parameter {} with a mode {} that does not suit it; "
                   "dropped",
                   path_, transition, name, node["mode"].compactText());
        return std::nullopt;
    }
    return Condition{*p, *mode, node["value"].asDouble()};
}

std::optional<std::size_t> AnimatorController::parameterIndex(std::string_view name) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return i;
    return std::nullopt;
}

// Sees just the states read so far, which is how a repeated name is found, and why transitions are
// resolved only after all states are in.
std::optional<std::size_t> AnimatorController::stateIndex(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return i;
    return std::nullopt;
}

// The first clip found settles it, even one of length 0; later states are not looked at.
double AnimatorController::firstClipLength() const {
    for (const State& s : states_)
        if (s.clip) return s.clip->length();
    return 0;
}

// Path and name are tested together for each state, so an earlier state whose clip matches by name
// wins over a later one that matches by path. The state shares ownership of the clip, so keep the
// controller alive while using the pointer.
const AnimationClip* AnimatorController::findClip(std::string_view pathOrName) const {
    for (const State& s : states_)
        if (s.clip && (s.clip->path() == pathOrName || s.clip->name() == pathOrName)) return s.clip.get();
    return nullptr;
}

} // namespace eng
