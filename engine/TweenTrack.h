#pragma once
#include "engine/Tween.h"

namespace eng {

// A tween being played: where its value is at a given time since it started,
// counting its delay, loops, loop type and ease. The caller checks alive() before
// each call, since the motion writes to the target.
class TweenTrack {
public:
    // Takes everything but the tween's completion, which the caller runs.
    explicit TweenTrack(Tween tween);

    // Delay plus every loop; infinity when endless.
    double length() const { return length_; }
    bool alive() const { return target_.alive(); }
    bool targets(const Tracked& target) const { return target_.is(target); }

    // Writes the value `time` seconds after the track's start; nothing before its delay ends.
    void seek(double time);
    // Writes the value the last loop ends on (the end value when endless).
    void finish();
    // Writes the start value again, for the next loop of a sequence.
    void rewind();

private:
    void beginOnce();

    TweenTarget target_;
    std::unique_ptr<TweenMotion> motion_;
    double duration_;
    double delay_;
    double length_;
    bool endless_;
    int loops_;
    LoopType loopType_;
    Ease ease_;
    bool begun_ = false;
};

} // namespace eng
