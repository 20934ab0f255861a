#pragma once
#include "engine/Signal.h"
#include "platform/StandInAd.h"

namespace platform {

class RewardedInterstitialAd;

// A load's answer: the loaded ad, or none and the error.
using RewardedInterstitialLoaded =
    std::function<void(std::shared_ptr<RewardedInterstitialAd> ad, const std::string& error)>;

// The first network's rewarded interstitial: handed out only once loaded, shown once. A show
// ends in exactly one of failed to present or dismissed; when it reaches the screen, presented
// and paid come first, and a granted reward comes just before the dismissal.
class RewardedInterstitialAd : public StandInAd {
public:
    static void load(eng::Engine& engine, std::string unitId, AdScript script, AdCallLog log,
                     RewardedInterstitialLoaded done);

    void show(std::function<void()> onReward);

    eng::Signal<const std::string&> onFailedToPresent;
    eng::Signal<> onPresented;
    eng::Signal<> onDismissed;
    eng::Signal<> onPaid;

private:
    using StandInAd::StandInAd;
};

} // namespace platform
