#include "engine/AudioClockSmoother.h"

#include <algorithm>

namespace eng {
namespace {
// Longer than any mixer update; a stalled mixer must not let the clock run off.
constexpr double kLongestGuess = 0.1;
} // namespace

void AudioClockSmoother::reset(double position) {
    from_ = position;
    lastReported_ = -1;
    reportedSince_ = 0;
    last_ = position;
}

double AudioClockSmoother::next(double reported, double now, double pitch, double limit) {
    // Still within the device latency: guessing ahead now would overshoot.
    if (reported <= from_) return last_;
    if (reported != lastReported_) {
        lastReported_ = reported;
        reportedSince_ = now;
    }
    const double guess = reported + std::min(now - reportedSince_, kLongestGuess) * pitch;
    last_ = std::min(std::max(guess, last_), limit);
    return last_;
}

} // namespace eng
