#pragma once
#include <cstdint>

namespace demo {

// Repeatable scatter (stars, windows, flowers): the same seed gives the same picture on
// every machine, which the standard distributions do not promise.
class ArtDice {
public:
    explicit ArtDice(std::uint32_t seed) : state_(seed * 2654435761u + 1) {}
    // 0 .. 1
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ & 0xffffff) / static_cast<float>(0x1000000);
    }
    float between(float lo, float hi) { return lo + (hi - lo) * next(); }

private:
    std::uint32_t state_;
};

} // namespace demo
