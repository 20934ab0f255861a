/*
 * Keeps its object across scene loads from waking on, and runs the given routine inside a wrapper
 * that destroys the object afterwards.
 */
#include "core/RoutineRunnerInstance.h"

#include "engine/Engine.h"

namespace tap {

void RoutineRunnerInstance::onWake() { engine().keepAcrossScenes(&object()); }

eng::RoutineHandle RoutineRunnerInstance::ProcessWork(eng::Routine routine) {
    return startRoutine(DestroyWhenComplete(std::move(routine)));
}

eng::Routine RoutineRunnerInstance::DestroyWhenComplete(eng::Routine routine) {
    co_await startRoutine(std::move(routine));
    engine().destroy(&object());
}

} // namespace tap
