#pragma once
#include "engine/Component.h"
#include "engine/Routine.h"

namespace tap {

// Runs one routine on an object of its own, kept across scene loads, and destroys that
// object once the routine has ended.
class RoutineRunnerInstance : public eng::Component {
public:
    eng::RoutineHandle ProcessWork(eng::Routine routine);
    eng::Routine DestroyWhenComplete(eng::Routine routine);

protected:
    void onWake() override;
};

} // namespace tap
