#pragma once
#include "engine/TweenId.h"
#include "engine/TweenTarget.h"
#include "engine/TweenTrack.h"

#include <functional>
#include <optional>
#include <vector>

namespace eng {

class Sequence;
struct Tween;

// A playing tween or sequence: steps on a timeline of one loop, the loops, and the
// completion. Any callback it runs may kill or start tweens, this one included.
class TweenPlayback {
public:
    explicit TweenPlayback(Tween tween);
    explicit TweenPlayback(Sequence sequence);

    // Plays whatever is due at time 0, so a zero-length tween ends inside this call.
    void start();
    void advance(double scaledDt, double unscaledDt);
    // With completion, jumps every remaining step of this loop to its end and runs the
    // callbacks on the way; a tween whose target is gone stops silently either way.
    void kill(bool complete);

    // Neither ended nor killed, and every target still there.
    bool active() const { return state_ == State::Playing && targetsAlive(); }
    bool ended() const { return state_ == State::Ended; }
    bool involves(const Tracked& target) const;
    bool hasId(const TweenId& id) const { return !id.empty() && id == id_; }

private:
    enum class State { Playing, Completing, Ended };
    struct Step {
        double start;
        std::optional<TweenTrack> track;
        std::function<void()> callback;
        bool done = false;
    };

    bool targetsAlive() const;
    void run();
    // Brings every step of this loop up to `time`; infinity finishes them all.
    void seek(double time);
    void rewind();
    void complete();

    std::vector<Step> steps_;
    double loopLength_ = 0;
    int loops_ = 1;  // negative: endless
    int loopsDone_ = 0;
    double elapsed_ = 0;  // negative while the delay runs
    bool unscaled_ = false;
    TweenId id_;
    TweenTarget owner_;
    std::function<void()> onComplete_;
    State state_ = State::Playing;
};

} // namespace eng
