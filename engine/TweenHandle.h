#pragma once
#include <memory>

namespace eng {

class TweenPlayback;

// Weak handle to one played tween or sequence; reads as not playing once it ended,
// was killed or lost its target.
class TweenHandle {
public:
    TweenHandle() = default;

    bool playing() const;
    // With completion: jumps to the end and runs the completion (see Tweens::killTarget).
    void kill(bool complete = false) const;

private:
    friend class Tweens;
    explicit TweenHandle(std::weak_ptr<TweenPlayback> playback) : playback_(std::move(playback)) {}

    std::weak_ptr<TweenPlayback> playback_;
};

} // namespace eng
