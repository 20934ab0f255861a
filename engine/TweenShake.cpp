/*
 * Shakes a value along a zigzag of offsets drawn once in begin, which must run before apply.
 * Progress then only interpolates between neighbouring points.
 */
#include "engine/TweenShake.h"

#include "engine/Random.h"
#include "engine/TweenValue.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

TweenShake::TweenShake(std::function<float()> get, std::function<void(float)> set, Random& random, double duration,
                       ShakeSettings shake)
    : get_(std::move(get)), set_(std::move(set)), random_(random), duration_(duration), shake_(shake) {}

void TweenShake::begin() {
    start_ = get_();
    // At least two swings, so there is one turning point between the zero ends; vibrato 10 over
    // 0.5 seconds gives 5.
    const int swings = std::max(2, static_cast<int>(std::lround(shake_.vibrato * duration_)));
    const float wander = std::clamp(shake_.randomness, 0.f, 180.f) * std::numbers::pi_v<float> / 180;
    points_.assign(swings + 1, 0.f);
    float direction = random_.range(0, 2) == 0 ? 1.f : -1.f;
    for (int i = 1; i < swings; ++i) {
        // With 5 swings the fade runs 0.8, 0.6, 0.4, 0.2.
        const float fade = shake_.fadeOut ? 1 - static_cast<float>(i) / swings : 1;
        // A direction turned up to `wander` away from the opposite of the last swing,
        // seen along the one axis we shake.
        points_[i] = direction * shake_.strength * fade * std::cos(random_.range(-wander, wander));
        direction = -direction;
    }
}

void TweenShake::apply(float p) {
    const int swings = static_cast<int>(points_.size()) - 1;
    const float at = std::clamp(p, 0.f, 1.f) * swings;
    // Progress 0.5 over 5 swings lies halfway between points 2 and 3. At progress 1 the cap gives
    // i = 4, keeping i + 1 in range and landing on the last point, 0.
    const int i = std::min(static_cast<int>(at), swings - 1);
    set_(start_ + lerpValue(points_[i], points_[i + 1], at - i));
}

} // namespace eng
