#pragma once
#include "engine/Signal.h"
#include "platform/StandInAd.h"

namespace platform {

// The first network's interstitial for one unit id. A failed load shows only as isLoaded()
// staying false. Each show ends in exactly one of closed or failed to show.
class InterstitialAd : public StandInAd {
public:
    static std::shared_ptr<InterstitialAd> create(eng::Engine& engine, std::string unitId, AdScript script,
                                                  AdCallLog log);

    void load();
    void show();

    eng::Signal<> onClosed;
    eng::Signal<const std::string&> onFailedToShow;

private:
    using StandInAd::StandInAd;
};

} // namespace platform
