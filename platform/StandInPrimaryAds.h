#pragma once
#include "platform/DeferredCalls.h"
#include "platform/PrimaryAds.h"

namespace platform {

// The first network as the desktop and test stand-ins both run it; they differ only in the
// scripts of their ads and where calls are reported.
class StandInPrimaryAds : public PrimaryAds {
public:
    void initialize(std::function<void()> done) override;
    void setAppVolume(float volume) override;
    std::shared_ptr<BannerAd> createBanner(const std::string& unitId) override;
    std::shared_ptr<InterstitialAd> createInterstitial(const std::string& unitId) override;
    std::shared_ptr<RewardedAd> createRewarded(const std::string& unitId) override;
    void loadRewardedInterstitial(const std::string& unitId, RewardedInterstitialLoaded done) override;

protected:
    explicit StandInPrimaryAds(eng::Engine& engine);

    // How an ad for the unit behaves, read when the ad is created (a rewarded interstitial:
    // when its load starts).
    virtual AdScript scriptFor(const std::string& unitId) const = 0;
    virtual AdCallLog callLog() const = 0;

private:
    AdScript scriptOf(const std::string& unitId) const;

    eng::Engine& engine_;
    DeferredCalls calls_;
};

} // namespace platform
