#pragma once
#include "engine/Routine.h"
#include "engine/RoutineState.h"
#include "engine/Time.h"

#include <memory>
#include <vector>

namespace eng {

// Runs routines: starts them eagerly, resumes them in the frame phase their wait
// belongs to, and destroys them when stopped or when their owner goes away.
class Scheduler {
public:
    explicit Scheduler(const Time& time) : time_(time) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs the routine up to its first wait, inside this call.
    RoutineHandle start(Component& owner, Routine routine, const std::shared_ptr<RoutineState>& parent = {});
    void stop(const RoutineHandle& handle);
    void stop(RoutineState& state);

    void resumeFixedStep();
    void resumeFrame();
    void resumeEndOfFrame();

    std::size_t count() const;

    // Called by awaiters when a routine suspends.
    void beginWait(RoutineState& state, Wait wait);

private:
    bool ready(RoutineState& s);
    bool conditionHolds(RoutineState& s);
    void resumeWhere(bool (*phase)(Wait::Kind));
    void step(const std::shared_ptr<RoutineState>& s);
    void destroyFrame(RoutineState& s);
    void sweep();

    const Time& time_;
    std::vector<std::shared_ptr<RoutineState>> routines_;
};

} // namespace eng
