/*
 * Loads a rewarded interstitial and gives it to the caller only if the load is filled. load
 * creates the ad itself, so the caller first meets it in `done`, and show then reports through the
 * signals and the reward callback.
 */
#include "platform/RewardedInterstitialAd.h"

namespace platform {

void RewardedInterstitialAd::load(eng::Engine& engine, std::string unitId, AdScript script, AdCallLog log,
                                  RewardedInterstitialLoaded done) {
    std::shared_ptr<RewardedInterstitialAd> ad(
        new RewardedInterstitialAd(engine, "rewardedInterstitial", std::move(unitId), script, std::move(log)));
    // The pending load holds the ad until the answer.
    ad->startLoad([raw = ad.get(), done = std::move(done)](bool filled) {
        // The raw pointer captured above owns nothing; self gives the caller a shared pointer.
        if (!done) return;
        if (filled)
            done(raw->self<RewardedInterstitialAd>(), "");
        else
            done(nullptr, "No ad to show");
    });
}

void RewardedInterstitialAd::show(std::function<void()> onReward) {
    startShow(
        [this] {
            onPresented.emit();
            onPaid.emit();
        },
        [this, onReward = std::move(onReward)](AdShowOutcome outcome, const std::string& error) {
            if (outcome == AdShowOutcome::FailedToShow) {
                onFailedToPresent.emit(error);
                return;
            }
            // An empty onReward is allowed, and the dismissal follows either way.
            if (outcome == AdShowOutcome::RewardThenClosed && onReward) onReward();
            onDismissed.emit();
        });
}

} // namespace platform
