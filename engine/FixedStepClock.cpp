/*
 * Adds each frame's time to pending_ and takes whole steps out of it, keeping the remainder for
 * the next frame.
 */
#include "engine/FixedStepClock.h"

#include "engine/Time.h"

namespace eng {

int FixedStepClock::stepsFor(double frameDt) {
    if (step_ <= 0 || !(frameDt > 0)) return 0;
    pending_ += frameDt;
    int steps = 0;
    // The tolerance lets a step count when rounding has left the sum a hair short of it.
    while (pending_ >= step_ - Time::kTolerance && steps < maxSteps_) {
        pending_ -= step_;
        ++steps;
    }
    if (steps == maxSteps_ && pending_ >= step_) pending_ = 0;
    return steps;
}

} // namespace eng
