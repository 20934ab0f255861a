#pragma once
#include "engine/TweenId.h"

#include <functional>

namespace eng {

class Tracked;

// Options of a whole sequence; its tweens' own ids and clocks are not used.
struct SequenceSettings {
    // Seconds before the first step.
    double delay = 0;
    // Every loop starts over from the start values; negative for endless, 0 counts as 1.
    int loops = 1;
    TweenId id{};
    bool unscaled = false;
    // Optional owner: the sequence dies silently when it is destroyed and killTarget finds
    // the sequence by it. Give one to a sequence of callbacks that touch a component.
    const Tracked* target = nullptr;
    // Runs once, after the last loop, or when the sequence is killed with completion.
    std::function<void()> onComplete{};
};

} // namespace eng
