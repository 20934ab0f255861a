/*
 * Plays scripted loads and shows by moving one state through Idle, Loading, Loaded and Showing.
 * The state changes to Loading or Showing at once, while results are queued as deferred calls
 * whose lambdas hold a shared_ptr to the ad.
 */
#include "platform/StandInAd.h"

namespace platform {

StandInAd::StandInAd(eng::Engine& engine, std::string kind, std::string unitId, AdScript script, AdCallLog log)
    : kind_(std::move(kind)), unitId_(std::move(unitId)), script_(script), log_(std::move(log)), calls_(engine) {
    record("create");
}

void StandInAd::record(std::string_view call) const {
    if (log_) log_(kind_ + "." + std::string(call), unitId_);
}

void StandInAd::startLoad(std::function<void(bool filled)> done) {
    record("load");
    // A load asked for in another state is logged and dropped, and its `done` does not run.
    if (state_ != State::Idle) return;
    state_ = State::Loading;
    calls_.postAfter(script_.loadFrames, 0, [ad = shared_from_this(), done = std::move(done)] {
        // An unfilled load goes back to Idle, so it can be tried again.
        ad->state_ = ad->script_.fills ? State::Loaded : State::Idle;
        if (done) done(ad->script_.fills);
    });
}

void StandInAd::startShow(std::function<void()> presented, ShowEnded ended) {
    record("show");
    auto ad = shared_from_this();
    if (state_ != State::Loaded) {
        std::string error = state_ == State::Showing ? "The ad is on screen already" : "The ad is not loaded";
        calls_.post(
            [ad, ended = std::move(ended), error = std::move(error)] { ended(AdShowOutcome::FailedToShow, error); });
        return;
    }
    state_ = State::Showing;
    if (script_.outcome == AdShowOutcome::FailedToShow) {
        calls_.post([ad, ended = std::move(ended)] {
            ad->state_ = State::Idle;
            ended(AdShowOutcome::FailedToShow, "The ad failed to show");
        });
        return;
    }
    if (presented) calls_.post([ad, presented = std::move(presented)] { presented(); });
    calls_.postAfter(script_.showFrames, script_.showSeconds, [ad, ended = std::move(ended)] {
        // Idle comes before the callback so that `ended` can start the next load at once;
        // startLoad drops it while Showing.
        ad->state_ = State::Idle;
        ended(ad->script_.outcome, "");
    });
}

} // namespace platform
