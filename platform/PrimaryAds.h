#pragma once
#include "platform/BannerAd.h"
#include "platform/InterstitialAd.h"
#include "platform/RewardedAd.h"
#include "platform/RewardedInterstitialAd.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {

// The first ad network: banner, interstitial, rewarded and rewarded interstitial. Every answer
// and every event of its ads reaches the game thread in a later frame than the call that
// caused it. An ad for an empty unit id never loads.
class PrimaryAds {
public:
    virtual ~PrimaryAds() = default;

    virtual void initialize(std::function<void()> done) = 0;
    // Loudness of the ads' sound, 0..1.
    virtual void setAppVolume(float volume) = 0;

    // Adaptive to the screen's current width, anchored at the bottom.
    virtual std::shared_ptr<BannerAd> createBanner(const std::string& unitId) = 0;
    virtual std::shared_ptr<InterstitialAd> createInterstitial(const std::string& unitId) = 0;
    virtual std::shared_ptr<RewardedAd> createRewarded(const std::string& unitId) = 0;
    virtual void loadRewardedInterstitial(const std::string& unitId, RewardedInterstitialLoaded done) = 0;
};

} // namespace platform
