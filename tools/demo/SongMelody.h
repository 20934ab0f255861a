#pragma once
#include "tools/demo/SongPlan.h"

#include "engine/Random.h"

#include <vector>

namespace demo {

// Writes the sung melody of every section of `plan` (its form, key and chords already set):
// each theme is three one-bar motifs sung as first, second, first again and a closing bar
// with a long note. The player answers the opponent's phrase with the same motifs, a varied
// second bar and a close on the chord's root; every round moves and varies the motifs a little.
std::vector<SungNote> composeMelody(const SongPlan& plan, eng::Random& random);

} // namespace demo
