#pragma once
#include "tools/demo/SongBuffer.h"
#include "tools/demo/SongPlan.h"

#include <cstdint>

namespace demo {

// The instrumental track: drums, bass and chords on the plan's bars, a beat every
// 60 / bpm seconds from kNoteLeadSeconds on, and a last chord that rings out.
SongBuffer playBand(const SongPlan& plan, std::uint32_t seed);

} // namespace demo
