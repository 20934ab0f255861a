#pragma once
#include "tools/demo/SongBuffer.h"
#include "tools/demo/SongPlan.h"

#include <cstdint>

namespace demo {

// The voices track: every note of the melody sung from its onset, the opponent's sections
// in one timbre and the player's in another.
SongBuffer singVoices(const SongPlan& plan, std::uint32_t seed);

} // namespace demo
