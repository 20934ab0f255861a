/*
 * Reports a rewarded ad's failed loads and its show outcomes as signals, leaving the sequence to
 * the base class.
 */
#include "platform/RewardedAd.h"

namespace platform {

std::shared_ptr<RewardedAd> RewardedAd::create(eng::Engine& engine, std::string unitId, AdScript script,
                                               AdCallLog log) {
    return std::shared_ptr<RewardedAd>(new RewardedAd(engine, "rewarded", std::move(unitId), script, std::move(log)));
}

void RewardedAd::load() {
    startLoad([this](bool filled) {
        // A filled load raises no signal.
        if (!filled) onFailedToLoad.emit("No ad to show");
    });
}

void RewardedAd::show() {
    startShow({}, [this](AdShowOutcome outcome, const std::string& error) {
        if (outcome == AdShowOutcome::FailedToShow) {
            onFailedToShow.emit(error);
            return;
        }
        // RewardThenClosed raises both signals, reward first; a close without a reward raises only
        // the second.
        if (outcome == AdShowOutcome::RewardThenClosed) onRewardEarned.emit();
        onClosed.emit();
    });
}

} // namespace platform
