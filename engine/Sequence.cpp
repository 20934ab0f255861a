/*
 * Builds a timeline step by step, with no playback here. Two cursors decide where a step lands:
 * duration_, the end of everything so far, and lastStart_, where the latest step began.
 */
#include "engine/Sequence.h"

#include "engine/Log.h"

#include <algorithm>

namespace eng {
namespace {

// False (and logged) for a tween that cannot play; an endless one is cut to one loop.
bool prepare(Tween& tween) {
    if (!tween.target.bound() || !tween.motion) {
        Log::error("A tween with no target or motion was left out of a sequence");
        return false;
    }
    if (tween.endless()) {
        Log::warning("An endless tween inside a sequence plays once");
        tween.settings.loops = 1;
    }
    return true;
}

} // namespace

Sequence::Sequence(SequenceSettings settings) : settings_(std::move(settings)) {
    // The raw pointer is turned into a tracked one at once and then cleared, so nothing later can
    // follow it to a destroyed owner.
    if (settings_.target) owner_ = TweenTarget(*settings_.target);
    settings_.target = nullptr;
}

void Sequence::add(double start, double length, Step step) {
    steps_.push_back(std::move(step));
    lastStart_ = start;
    // A joined step can be shorter than what is already there, hence the maximum: 2 s appended and
    // 3 s joined give 3, with 1 s joined it stays 2.
    duration_ = std::max(duration_, start + length);
}

Sequence& Sequence::append(Tween tween) {
    if (!prepare(tween)) return *this;
    const double start = duration_;
    const double length = tween.length();
    add(start, length, Step{start, std::move(tween), nullptr});
    return *this;
}

Sequence& Sequence::join(Tween tween) {
    if (!prepare(tween)) return *this;
    const double start = lastStart_;
    const double length = tween.length();
    add(start, length, Step{start, std::move(tween), nullptr});
    return *this;
}

Sequence& Sequence::appendInterval(double seconds) {
    // A join after a pause starts together with the pause, not after it.
    lastStart_ = duration_;
    duration_ += std::max(0.0, seconds);
    return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> callback) {
    if (callback) add(duration_, 0, Step{duration_, std::nullopt, std::move(callback)});
    return *this;
}

} // namespace eng
