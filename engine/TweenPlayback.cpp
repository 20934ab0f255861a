/*
 * Plays a tween or sequence as steps on the timeline of one loop. Starting and advancing both lead
 * to run, which seeks the steps to the elapsed time, counts finished loops and rewinds between
 * them. Callbacks can end the playback at any step, so the state is checked again after each seek.
 * A lost target ends everything without running the completion.
 */
#include "engine/TweenPlayback.h"

#include "engine/Log.h"
#include "engine/Sequence.h"
#include "engine/Time.h"

#include <algorithm>
#include <limits>

namespace eng {

TweenPlayback::TweenPlayback(Tween tween)
    : unscaled_(tween.settings.unscaled),
      id_(std::move(tween.settings.id)),
      onComplete_(std::move(tween.settings.onComplete)) {
    // The tween's own loops and delay live in its track, so this plays one loop.
    steps_.push_back(Step{0, TweenTrack(std::move(tween)), nullptr});
    // Read from the track, since the tween itself has been moved away.
    loopLength_ = steps_.back().track->length();
}

TweenPlayback::TweenPlayback(Sequence sequence)
    : loopLength_(sequence.duration_),
      loops_(sequence.settings_.loops == 0 ? 1 : sequence.settings_.loops),
      elapsed_(-std::max(0.0, sequence.settings_.delay)),
      unscaled_(sequence.settings_.unscaled),
      id_(std::move(sequence.settings_.id)),
      owner_(sequence.owner_),
      onComplete_(std::move(sequence.settings_.onComplete)) {
    for (auto& s : sequence.steps_) {
        if (!s.tween) {
            steps_.push_back(Step{s.start, std::nullopt, std::move(s.callback)});
            continue;
        }
        // Taken out before the tween moves into its track; it becomes the step's callback and runs
        // when the step finishes.
        auto done = std::move(s.tween->settings.onComplete);
        steps_.push_back(Step{s.start, TweenTrack(std::move(*s.tween)), std::move(done)});
    }
    // With no length, run would subtract nothing from elapsed_ on each pass and never leave its
    // loop.
    if (loops_ < 0 && loopLength_ <= Time::kTolerance) {
        Log::warning("An endless sequence with no length plays once");
        loops_ = 1;
    }
}

bool TweenPlayback::targetsAlive() const {
    if (owner_.bound() && !owner_.alive()) return false;
    return std::all_of(steps_.begin(), steps_.end(), [](const Step& s) { return !s.track || s.track->alive(); });
}

bool TweenPlayback::involves(const Tracked& target) const {
    if (owner_.is(target)) return true;
    return std::any_of(steps_.begin(), steps_.end(),
                       [&](const Step& s) { return s.track && s.track->targets(target); });
}

void TweenPlayback::start() {
    if (!targetsAlive()) {
        state_ = State::Ended;
        return;
    }
    run();
}

void TweenPlayback::advance(double scaledDt, double unscaledDt) {
    if (state_ != State::Playing) return;
    if (!targetsAlive()) {
        state_ = State::Ended;
        return;
    }
    elapsed_ += unscaled_ ? unscaledDt : scaledDt;
    run();
}

// Time left over from a loop carries into the next: with length 1, 3 loops and elapsed 2.5, it
// finishes two loops, then seeks to 0.5.
void TweenPlayback::run() {
    while (state_ == State::Playing) {
        if (elapsed_ < -Time::kTolerance) return;
        const double time = std::max(0.0, elapsed_);
        if (time < loopLength_ - Time::kTolerance) {
            seek(time);
            return;
        }
        seek(loopLength_);
        if (state_ != State::Playing) return;
        ++loopsDone_;
        if (loops_ > 0 && loopsDone_ >= loops_) {
            complete();
            return;
        }
        elapsed_ -= loopLength_;
        rewind();
    }
}

void TweenPlayback::seek(double time) {
    for (auto& s : steps_) {
        if (s.done || time < s.start - Time::kTolerance) continue;
        if (s.track) {
            // An earlier callback may have destroyed this target.
            if (!s.track->alive()) {
                state_ = State::Ended;
                return;
            }
            const double local = time - s.start;
            if (local < s.track->length() - Time::kTolerance) {
                s.track->seek(local);
                continue;
            }
            s.track->finish();
        }
        // Marked before the callback runs, so a callback that kills this playback with completion
        // does not run itself again.
        s.done = true;
        if (s.callback) {
            s.callback();
            // Checks for Ended alone, because a completing kill must go on through the remaining
            // steps.
            if (state_ == State::Ended) return;
        }
    }
}

void TweenPlayback::rewind() {
    // Goes backwards so that where two steps change the same value, the earlier step is rewound
    // last and its start value stands.
    for (auto it = steps_.rbegin(); it != steps_.rend(); ++it) {
        it->done = false;
        if (!it->track) continue;
        if (!it->track->alive()) {
            state_ = State::Ended;
            return;
        }
        it->track->rewind();
    }
}

void TweenPlayback::complete() {
    // Ended comes first, so a kill from inside the callback returns at once.
    state_ = State::Ended;
    if (auto done = std::move(onComplete_)) done();
}

void TweenPlayback::kill(bool complete) {
    if (state_ != State::Playing) return;
    if (!complete || !targetsAlive()) {
        state_ = State::Ended;
        return;
    }
    // Completing makes nested kills return early and stops run from starting another loop. If a
    // target vanishes during the seek, the state turns to Ended and the completion is skipped.
    state_ = State::Completing;
    seek(std::numeric_limits<double>::infinity());
    if (state_ == State::Completing) this->complete();
}

} // namespace eng
