#pragma once
#include "engine/TweenMotion.h"
#include "engine/TweenSettings.h"
#include "engine/TweenTarget.h"

#include <memory>

namespace eng {

// One motion of one target over time, not yet playing: give it to Tweens::play or
// put it in a Sequence. Made by the helpers in TweenKinds.h and TweenTo.h.
struct Tween {
    TweenTarget target;
    std::unique_ptr<TweenMotion> motion;
    double duration = 0;
    TweenSettings settings;

    // Loops that never run out (a zero-duration tween ignores its loops).
    bool endless() const { return settings.loops < 0 && duration > 0; }
    // Loops actually played when not endless.
    int loopCount() const { return duration > 0 && settings.loops > 1 ? settings.loops : 1; }
    // Delay plus every loop; infinity when endless.
    double length() const;
};

} // namespace eng
