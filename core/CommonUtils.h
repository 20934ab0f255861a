#pragma once
#include "engine/Routine.h"

#include <functional>

namespace tap {

class CommonUtils {
public:
    // Calls the action when there is one; an empty action is skipped silently.
    static void InvokeIfNotNull(const std::function<void()>& action);
    // Routines, not started: wait `time` seconds of game time, or one frame, then invoke.
    static eng::Routine WaitSecondsThenInvoke(float time, std::function<void()> action);
    static eng::Routine WaitFrameThenInvoke(std::function<void()> action);
};

} // namespace tap
