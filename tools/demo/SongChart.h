#pragma once
#include "tools/demo/SongPlan.h"

#include <vector>

namespace demo {

// Chart difficulties, in the game's order.
enum class ChartLevel { Easy = 0, Normal = 1, Hard = 2 };

struct ChartRow {
    double start = 0;   // chart time, seconds
    double length = 0;  // hold length, seconds; 0 for a tap
    int lane = 0;
    bool player = false;
};

// One group is released to the game at once: one row, or two for a chord.
using ChartGroup = std::vector<ChartRow>;

struct ChartSection {
    SongSection section;
    std::vector<ChartGroup> groups;
};

// The notes of one difficulty: a subset of the sung notes, each at its onset. Easy taps
// the beats (only every other beat at fast tempi), normal adds the lone off-beats (and
// short runs at slower tempi), hard takes every sung note and doubles the motif starts.
// Sustained sung notes become holds. Sections without notes are left out.
std::vector<ChartSection> chartSong(const SongPlan& plan, ChartLevel level);

} // namespace demo
