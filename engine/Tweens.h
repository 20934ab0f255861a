#pragma once
#include "engine/Sequence.h"
#include "engine/Tween.h"
#include "engine/TweenHandle.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace eng {

class Engine;
class Time;
class TweenPlayback;

// Plays tweens and sequences in the engine's tween phase, in the order they were
// started, so a newer tween on the same value writes last. Tweens run on game
// (scaled) time unless made unscaled, keep running on inactive objects, and die
// silently, without completion, once a target is destroyed. Get the engine's
// instance with eng::tweens(engine); use it from the game thread only.
class Tweens {
public:
    explicit Tweens(const Time& time);
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // Starts at once: whatever is due at time 0 (a zero-duration tween's end value
    // and completion) happens inside this call. A tween started while tweens
    // advance moves from the next frame on.
    TweenHandle play(Tween tween);
    TweenHandle play(Sequence sequence);

    // Kill every playing tween or sequence on the target, or with the id, and return
    // how many. With completion each jumps to its end value and runs its completion.
    // Tweens that a completion starts meanwhile are not killed.
    int killTarget(const Tracked& target, bool complete = false);
    int killId(const TweenId& id, bool complete = false);

    bool isTweeningTarget(const Tracked& target) const;
    bool isTweeningId(const TweenId& id) const;
    std::size_t playingCount() const;

private:
    friend Tweens& tweens(Engine& engine);

    TweenHandle start(std::shared_ptr<TweenPlayback> playback);
    int kill(const std::function<bool(const TweenPlayback&)>& match, bool complete);
    void advanceFrame();

    const Time& time_;
    std::vector<std::shared_ptr<TweenPlayback>> playing_;
};

// The engine's tweens, created with its tween phase hook on first use.
Tweens& tweens(Engine& engine);

} // namespace eng
