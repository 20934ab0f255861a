#pragma once
#include "engine/Ease.h"
#include "engine/TweenId.h"

#include <functional>

namespace eng {

// Restart jumps back to the start value each loop; yoyo plays every other loop backwards.
enum class LoopType { Restart, Yoyo };

// A loop count that never runs out.
inline constexpr int kInfiniteLoops = -1;

// Options shared by every kind of tween; pass them with designated initialisers:
// {.ease = Ease::Linear, .loops = kInfiniteLoops}.
struct TweenSettings {
    Ease ease = Ease::OutQuad;
    // Seconds before the tween reads its start value and begins to move.
    double delay = 0;
    // Negative loops for endless; 0 counts as 1.
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    TweenId id{};
    // Unscaled tweens run on while the game's time scale is 0.
    bool unscaled = false;
    // Runs once, after the last loop, or when the tween is killed with completion.
    std::function<void()> onComplete{};
};

} // namespace eng
