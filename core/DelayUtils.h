#pragma once
#include "engine/Routine.h"

#include <functional>

namespace tap {

class DelayUtils {
public:
    // A routine, not started, that waits `time` seconds of game time and then calls func (if
    // any). The caller starts it on one of its own components, so it dies with that object.
    static eng::Routine WaitAndInvoke(float time, std::function<void()> func);
};

} // namespace tap
