/*
 * Computes easing curves from plain polynomials and a cosine, with the bounce shared by two of the
 * cases.
 */
#include "engine/Ease.h"

#include <cmath>
#include <numbers>

namespace eng {
namespace {

float outBounce(float t) {
    // Four parabolic arcs, each lower than the one before.
    constexpr float n = 7.5625f;
    // n is d squared, so neighbouring arcs meet at 1: for t = 2 / d the second gives 0.25 + 0.75.
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

} // namespace

float applyEase(Ease ease, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return t * (2 - t);
    case Ease::InOutQuad:
        return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::InOutSine:
        return (1 - std::cos(std::numbers::pi_v<float> * t)) / 2;
    case Ease::OutBack: {
        constexpr float overshoot = 1.70158f;
        const float u = t - 1;
        // At t = 0.5, u is -0.5 and the result about 1.088, already past 1.
        return 1 + (overshoot + 1) * u * u * u + overshoot * u * u;
    }
    case Ease::OutBounce:
        return outBounce(t);
    case Ease::InOutBounce:
        // The first half is the bounce flipped and halved: t = 0.25 gives (1 - 0.765625) / 2,
        // about 0.117.
        return t < 0.5f ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
    }
    return t;
}

} // namespace eng
