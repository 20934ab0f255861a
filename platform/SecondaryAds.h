#pragma once
#include "engine/Signal.h"

#include <string>
#include <string_view>

namespace platform {

enum class SecondaryAdResult { Finished, Skipped, Failed };

// The second ad network: placements that become ready after initialisation. Its listener is
// the four signals, raised on the game thread in a later frame than the call that caused
// them; every show ends in exactly one finish report.
class SecondaryAds {
public:
    static constexpr std::string_view kDefaultPlacement = "video";
    static constexpr std::string_view kRewardedPlacement = "rewardedVideo";

    virtual ~SecondaryAds() = default;

    // An empty game id reports an error and the network stays off.
    virtual void initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool isInitialized() const = 0;
    virtual bool isReady(const std::string& placement) const = 0;
    // A placement that is not ready finishes as Failed.
    virtual void show(const std::string& placement) = 0;

    eng::Signal<const std::string&> onReady;  // placement
    eng::Signal<const std::string&> onError;  // message
    eng::Signal<const std::string&> onStart;  // placement
    eng::Signal<const std::string&, SecondaryAdResult> onFinish;
};

} // namespace platform
