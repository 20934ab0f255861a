#pragma once

namespace eng {

// Turns a mixer's play position, which moves in steps at each mixer update, into a
// clock that moves between updates and never runs backwards while playing.
class AudioClockSmoother {
public:
    // After a start, a seek or a loop wrap: the clock restarts from `position`.
    void reset(double position);
    // `reported` is the mixer's latency-corrected position read at `now` (seconds on
    // any steady clock); the result stays within [position at reset, limit]. It holds
    // at the reset position until the sound from there is audible.
    double next(double reported, double now, double pitch, double limit);

private:
    double from_ = 0;
    double lastReported_ = -1;
    double reportedSince_ = 0;
    double last_ = 0;
};

} // namespace eng
