#pragma once
#include "engine/AnimationClip.h"
#include "engine/Json.h"
#include "engine/JsonNode.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class AnimatorParameterType { Trigger, Bool, Int, Float };

// A state machine of clips read from content (the format is described in AnimationLibrary.h):
// parameters, states that each play one clip, and transitions between them on parameter
// conditions and exit times. Immutable once read; every animator using it keeps its own
// parameter values and current state.
class AnimatorController {
public:
    struct Parameter {
        std::string name;
        AnimatorParameterType type = AnimatorParameterType::Trigger;
        // Triggers and bools as 0 or 1, ints as whole numbers.
        double defaultValue = 0;
    };

    enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEquals };
    struct Condition {
        std::size_t parameter = 0;
        ConditionMode mode = ConditionMode::If;
        double threshold = 0;
    };

    struct Transition {
        std::size_t to = 0;
        std::vector<Condition> conditions;
        // In the source state's normalized time; none when the transition ignores time.
        std::optional<double> exitTime;
        // For transitions from any state: whether one may restart the state it leads to.
        bool canTransitionToSelf = true;
    };

    struct State {
        std::string name;
        // Null when the state plays nothing (no clip, or content naming something missing).
        std::shared_ptr<const AnimationClip> clip;
        float speed = 1;
        // A float or int parameter multiplying the speed.
        std::optional<std::size_t> speedParameter;
        std::vector<Transition> transitions;
    };

    // A clip by reference as the content writes it ("res:anim/idle").
    using ClipLookup = std::function<std::shared_ptr<const AnimationClip>(std::string_view ref)>;

    // Reads a controller, loading its clips through `clips`. What does not resolve is logged
    // with `path`: a state naming a missing clip or parameter plays nothing, a transition
    // naming a missing state or parameter is dropped. A value that is not an object gives nullptr.
    static std::shared_ptr<const AnimatorController> fromJson(std::string path, const Json& json,
                                                              const ClipLookup& clips);

    const std::string& path() const { return path_; }

    const std::vector<Parameter>& parameters() const { return parameters_; }
    std::optional<std::size_t> parameterIndex(std::string_view name) const;

    const std::vector<State>& states() const { return states_; }
    std::optional<std::size_t> stateIndex(std::string_view name) const;
    // Meaningful only when there are states.
    std::size_t defaultState() const { return defaultState_; }
    // Tried before the current state's own transitions.
    const std::vector<Transition>& anyStateTransitions() const { return anyState_; }

    // The length of the first state's clip in listed order that has one; 0 when none has.
    double firstClipLength() const;
    // A clip one of the states plays, by its content path or by its name; null when none.
    const AnimationClip* findClip(std::string_view pathOrName) const;

private:
    AnimatorController() = default;
    void readParameters(const std::vector<JsonNode>& nodes);
    void readStates(const std::vector<JsonNode>& nodes, const ClipLookup& clips);
    void readTransitions(const std::vector<JsonNode>& nodes);
    std::optional<Transition> readTransition(const JsonNode& node, std::size_t index) const;
    std::optional<Condition> readCondition(const JsonNode& node, std::size_t transition) const;

    std::string path_;
    std::vector<Parameter> parameters_;
    std::vector<State> states_;
    std::size_t defaultState_ = 0;
    std::vector<Transition> anyState_;
};

} // namespace eng
