#include "tools/demo/SongOscillator.h"

#include "tools/demo/SongBuffer.h"

#include <cmath>
#include <numbers>

namespace demo {
namespace {

// The correction that rounds off a jump at phase 0, for a step of `dt` per sample.
double blep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

double wrapped(double t) { return t - std::floor(t); }

} // namespace

double SongOscillator::advance(double frequency) {
    const double t = phase_;
    phase_ = wrapped(phase_ + frequency / kSampleRate);
    return t;
}

float SongOscillator::saw(double frequency) {
    const double dt = frequency / kSampleRate;
    const double t = advance(frequency);
    return static_cast<float>(2 * t - 1 - blep(t, dt));
}

float SongOscillator::pulse(double frequency, double width) {
    const double dt = frequency / kSampleRate;
    const double t = advance(frequency);
    const double shifted = wrapped(t + 1 - width);
    // The difference of two saws a width apart: a pulse with no offset.
    return static_cast<float>((2 * t - blep(t, dt)) - (2 * shifted - blep(shifted, dt)));
}

float SongOscillator::sine(double frequency) {
    return static_cast<float>(std::sin(2 * std::numbers::pi * advance(frequency)));
}

} // namespace demo
