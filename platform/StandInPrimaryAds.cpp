/*
 * Builds each kind of ad from its unit's script and the call log, both asked of the subclass at
 * the moment of the call. Initialising loads no ad; it logs the call and queues `done`.
 */
#include "platform/StandInPrimaryAds.h"

#include "engine/Engine.h"
#include "engine/Input.h"

#include <fmt/format.h>

namespace platform {

StandInPrimaryAds::StandInPrimaryAds(eng::Engine& engine) : engine_(engine), calls_(engine) {}

AdScript StandInPrimaryAds::scriptOf(const std::string& unitId) const {
    // An empty unit id does not reach the subclass: its ad gets a script without a fill, so it
    // never becomes loaded and a show fails.
    if (unitId.empty()) return {.fills = false};
    return scriptFor(unitId);
}

void StandInPrimaryAds::initialize(std::function<void()> done) {
    callLog()("initialize", "");
    calls_.post(std::move(done));
}

void StandInPrimaryAds::setAppVolume(float volume) { callLog()("setAppVolume", fmt::format("{}", volume)); }

std::shared_ptr<BannerAd> StandInPrimaryAds::createBanner(const std::string& unitId) {
    // The size is worked out once, from the screen as it is when the banner is created.
    const auto size = BannerAd::adaptiveSize(engine_.input().screenWidth(), engine_.input().screenHeight());
    return BannerAd::create(engine_, unitId, size, scriptOf(unitId), callLog());
}

std::shared_ptr<InterstitialAd> StandInPrimaryAds::createInterstitial(const std::string& unitId) {
    return InterstitialAd::create(engine_, unitId, scriptOf(unitId), callLog());
}

std::shared_ptr<RewardedAd> StandInPrimaryAds::createRewarded(const std::string& unitId) {
    return RewardedAd::create(engine_, unitId, scriptOf(unitId), callLog());
}

void StandInPrimaryAds::loadRewardedInterstitial(const std::string& unitId, RewardedInterstitialLoaded done) {
    RewardedInterstitialAd::load(engine_, unitId, scriptOf(unitId), callLog(), std::move(done));
}

} // namespace platform
