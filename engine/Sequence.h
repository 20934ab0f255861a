#pragma once
#include "engine/SequenceSettings.h"
#include "engine/Tween.h"
#include "engine/TweenTarget.h"

#include <functional>
#include <optional>
#include <vector>

namespace eng {

// Tweens, pauses and callbacks on one timeline, played with Tweens::play. A tween's
// own delay, loops (an endless one plays once here), ease and completion keep
// their meaning inside the sequence. killTarget finds a sequence by any of its
// tweens' targets, and it dies silently when any of them is destroyed.
class Sequence {
public:
    explicit Sequence(SequenceSettings settings = {});

    // After everything added so far.
    Sequence& append(Tween tween);
    // At the same time as the step added last.
    Sequence& join(Tween tween);
    Sequence& appendInterval(double seconds);
    Sequence& appendCallback(std::function<void()> callback);

    // Seconds of one loop.
    double duration() const { return duration_; }

private:
    friend class TweenPlayback;
    struct Step {
        double start;
        std::optional<Tween> tween;
        std::function<void()> callback;
    };
    void add(double start, double length, Step step);

    SequenceSettings settings_;
    // settings_.target held weakly, since a sequence may be played frames after it is built.
    TweenTarget owner_;
    std::vector<Step> steps_;
    double duration_ = 0;
    double lastStart_ = 0;
};

} // namespace eng
