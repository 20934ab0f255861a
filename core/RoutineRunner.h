#pragma once
#include "engine/Routine.h"

namespace tap {

// Runs routines that must outlive the screen that started them (downloads).
class RoutineRunner {
public:
    // Starts the routine on a new runner object that removes itself when the routine ends.
    static eng::RoutineHandle Run(eng::Routine routine);
};

} // namespace tap
