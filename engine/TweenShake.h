#pragma once
#include "engine/TweenMotion.h"

#include <functional>
#include <vector>

namespace eng {

class Random;

struct ShakeSettings {
    // Largest swing away from the start value.
    float strength = 90;
    // Swings per second of the shake's duration.
    float vibrato = 10;
    // 0 swings back and forth exactly; up to 180 degrees lets each swing's
    // direction wander further from the opposite of the last one.
    float randomness = 90;
    // Swings shrink linearly to nothing over the shake.
    bool fadeOut = true;
};

// Shakes one float around its start value and ends exactly on it. The swings are
// drawn from the engine's seeded random when the shake begins.
class TweenShake : public TweenMotion {
public:
    TweenShake(std::function<float()> get, std::function<void(float)> set, Random& random, double duration,
               ShakeSettings shake);

    void begin() override;
    void apply(float p) override;

private:
    std::function<float()> get_;
    std::function<void(float)> set_;
    Random& random_;
    double duration_;
    ShakeSettings shake_;
    float start_ = 0;
    // Offsets from the start at each swing's turning point, 0 at both ends.
    std::vector<float> points_;
};

} // namespace eng
