/*
 * Works out the coefficients of low-pass, high-pass and band-pass filters. The three shapes share
 * the same a terms and differ in their b terms. Everything is divided by a0 here, so process() has
 * no division to do per sample.
 */
#include "tools/demo/SongFilter.h"

#include "tools/demo/SongBuffer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace demo {
namespace {

struct Angle {
    double cos, alpha;
};

Angle angleOf(double frequency, double q) {
    // The clamp keeps w between 0 and pi, where the sine is positive; with a positive q, alpha is
    // then positive too and a0 stays above 1.
    const double w = 2 * std::numbers::pi * std::clamp(frequency, 10.0, 0.45 * kSampleRate) / kSampleRate;
    return {std::cos(w), std::sin(w) / (2 * q)};
}

} // namespace

void SongFilter::setLowPass(double cutoff, double q) {
    const auto [c, alpha] = angleOf(cutoff, q);
    const double a0 = 1 + alpha;
    // At 0 Hz the b terms and 1 + a1 + a2 both sum to 2(1 - c) / a0, so the lowest sounds pass at
    // gain 1.
    b0_ = static_cast<float>((1 - c) / 2 / a0);
    b1_ = static_cast<float>((1 - c) / a0);
    b2_ = b0_;
    a1_ = static_cast<float>(-2 * c / a0);
    a2_ = static_cast<float>((1 - alpha) / a0);
}

SongFilter SongFilter::lowPass(double cutoff, double q) {
    SongFilter f;
    f.setLowPass(cutoff, q);
    return f;
}

SongFilter SongFilter::highPass(double cutoff, double q) {
    const auto [c, alpha] = angleOf(cutoff, q);
    const double a0 = 1 + alpha;
    SongFilter f;
    f.b0_ = static_cast<float>((1 + c) / 2 / a0);
    f.b1_ = static_cast<float>(-(1 + c) / a0);
    f.b2_ = f.b0_;
    f.a1_ = static_cast<float>(-2 * c / a0);
    f.a2_ = static_cast<float>((1 - alpha) / a0);
    return f;
}

SongFilter SongFilter::bandPass(double centre, double q) {
    const auto [c, alpha] = angleOf(centre, q);
    const double a0 = 1 + alpha;
    SongFilter f;
    f.b0_ = static_cast<float>(alpha / a0);
    f.b1_ = 0;
    f.b2_ = static_cast<float>(-alpha / a0);
    f.a1_ = static_cast<float>(-2 * c / a0);
    f.a2_ = static_cast<float>((1 - alpha) / a0);
    return f;
}

} // namespace demo
