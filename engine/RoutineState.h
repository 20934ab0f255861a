#pragma once
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <coroutine>
#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

class Component;
class Scheduler;

// Book-keeping of one started routine; owned by the scheduler.
struct RoutineState : std::enable_shared_from_this<RoutineState> {
    std::coroutine_handle<Routine::promise_type> handle;
    Scheduler* scheduler = nullptr;
    Ref<Component> owner;
    Wait wait;
    std::uint64_t waitFrame = 0;   // frame in which the current wait began
    double waitTarget = 0;         // clock value at which a timed wait ends
    std::vector<std::weak_ptr<RoutineState>> children;
    bool running = false;
    bool finished = false;
    bool stopped = false;

    bool over() const { return finished || stopped; }
};

} // namespace eng
