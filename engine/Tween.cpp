/*
 * Works out how long a tween plays: delay 0.5, duration 2 and 3 loops give 6.5 seconds, and a
 * negative delay or duration counts as 0.
 */
#include "engine/Tween.h"

#include <algorithm>
#include <limits>

namespace eng {

double Tween::length() const {
    if (endless()) return std::numeric_limits<double>::infinity();
    return std::max(0.0, settings.delay) + std::max(0.0, duration) * loopCount();
}

} // namespace eng
