/*
 * Creates a fresh host object for each call and returns its ProcessWork handle; needs a running
 * engine.
 */
#include "core/RoutineRunner.h"

#include "core/RoutineRunnerInstance.h"
#include "engine/Engine.h"

namespace tap {

eng::RoutineHandle RoutineRunner::Run(eng::Routine routine) {
    eng::SceneObject* host = eng::Engine::current()->createObject("RoutineRunner");
    return host->add<RoutineRunnerInstance>()->ProcessWork(std::move(routine));
}

} // namespace tap
