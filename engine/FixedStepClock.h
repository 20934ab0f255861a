#pragma once

namespace eng {

// How many fixed steps a frame runs in the window build: game time piles up and is
// paid out in steps of `step` seconds, at most `maxSteps` a frame (a long stall drops
// the rest rather than running a burst of catch-up steps).
class FixedStepClock {
public:
    FixedStepClock(double step, int maxSteps) : step_(step), maxSteps_(maxSteps) {}
    int stepsFor(double frameDt);

private:
    double step_;
    int maxSteps_;
    double pending_ = 0;
};

} // namespace eng
