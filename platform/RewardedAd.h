#pragma once
#include "engine/Signal.h"
#include "platform/StandInAd.h"

namespace platform {

// The first network's rewarded ad for one unit id. Each show ends in exactly one of closed or
// failed to show; a granted reward comes just before the close.
class RewardedAd : public StandInAd {
public:
    static std::shared_ptr<RewardedAd> create(eng::Engine& engine, std::string unitId, AdScript script, AdCallLog log);

    void load();
    void show();

    eng::Signal<const std::string&> onFailedToLoad;
    eng::Signal<> onRewardEarned;
    eng::Signal<> onClosed;
    eng::Signal<const std::string&> onFailedToShow;

private:
    using StandInAd::StandInAd;
};

} // namespace platform
