#pragma once

namespace tap {

// How well a note was hit; shown as "Sick", "Good", "Bad", "Shit".
enum class RatingState { PERFECT = 0, GOOD = 1, COOL = 2, BAD = 3 };

} // namespace tap
