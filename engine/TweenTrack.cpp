/*
 * Turns the time since a track's start into progress through one loop, eases it and hands it to
 * the motion, which writes the value. Seeking and finishing both go through beginOnce(), so the
 * motion reads its start once, at the first write after the delay.
 */
#include "engine/TweenTrack.h"

#include "engine/Time.h"

#include <algorithm>
#include <cmath>

namespace eng {

TweenTrack::TweenTrack(Tween tween)
    : target_(tween.target),
      motion_(std::move(tween.motion)),
      duration_(std::max(0.0, tween.duration)),
      delay_(std::max(0.0, tween.settings.delay)),
      length_(tween.length()),
      endless_(tween.endless()),
      loops_(tween.loopCount()),
      loopType_(tween.settings.loopType),
      ease_(tween.settings.ease) {}

void TweenTrack::beginOnce() {
    if (begun_) return;
    begun_ = true;
    motion_->begin();
}

// With a duration of 2 and Yoyo, t = 2.5 lies in loop 1, a quarter through; odd loops run
// backwards, so 0.75 is eased.
void TweenTrack::seek(double time) {
    if (time < delay_ - Time::kTolerance) return;
    const double t = time - delay_;
    // Also keeps a zero duration out of the divisions below.
    if (duration_ <= 0 || (!endless_ && t >= duration_ * loops_ - Time::kTolerance)) {
        finish();
        return;
    }
    beginOnce();
    // A loop that ends within the tolerance of this time has ended.
    const double loop = std::floor((t + Time::kTolerance) / duration_);
    const double within = std::max(0.0, t - loop * duration_) / duration_;
    const bool backwards = loopType_ == LoopType::Yoyo && std::fmod(loop, 2.0) == 1.0;
    const float p = static_cast<float>(backwards ? 1 - within : within);
    motion_->apply(applyEase(ease_, p));
}

void TweenTrack::finish() {
    beginOnce();
    const bool endsOnStart = loopType_ == LoopType::Yoyo && !endless_ && loops_ % 2 == 0;
    motion_->apply(endsOnStart ? 0.f : 1.f);
}

void TweenTrack::rewind() {
    if (begun_) motion_->apply(0);
}

} // namespace eng
