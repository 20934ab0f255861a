/*
 * Builds interstitial ads and turns each show's outcome into one of two signals, leaving the load
 * and show sequence to the base class.
 */
#include "platform/InterstitialAd.h"

namespace platform {

std::shared_ptr<InterstitialAd> InterstitialAd::create(eng::Engine& engine, std::string unitId, AdScript script,
                                                       AdCallLog log) {
    return std::shared_ptr<InterstitialAd>(
        new InterstitialAd(engine, "interstitial", std::move(unitId), script, std::move(log)));
}

void InterstitialAd::load() { startLoad({}); }

void InterstitialAd::show() {
    startShow({}, [this](AdShowOutcome outcome, const std::string& error) {
        // Every outcome but a failure, RewardThenClosed included, is reported as a plain close.
        if (outcome == AdShowOutcome::FailedToShow)
            onFailedToShow.emit(error);
        else
            onClosed.emit();
    });
}

} // namespace platform
