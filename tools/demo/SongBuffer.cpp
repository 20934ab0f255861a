/*
 * Computes the channel gains of a pan position and converts seconds to frames, giving both
 * channels the same length, which add() relies on when it checks only the left.
 */
#include "tools/demo/SongBuffer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace demo {

Pan Pan::at(float position) {
    // Maps -1..1 onto 0 to a quarter turn. The centre gives pi / 4 and 0.7071 on both sides, and
    // the squares of the gains add up to 1 at every position.
    const float angle = (std::clamp(position, -1.0f, 1.0f) + 1) * std::numbers::pi_v<float> / 4;
    return {std::cos(angle), std::sin(angle)};
}

SongBuffer::SongBuffer(double seconds) : left_(frameAt(seconds)), right_(frameAt(seconds)) {}

std::size_t SongBuffer::frameAt(double seconds) {
    return static_cast<std::size_t>(std::llround(std::max(0.0, seconds) * kSampleRate));
}

} // namespace demo
