#include "platform/DesktopSecondaryAds.h"

#include "engine/Log.h"

namespace platform {

DesktopSecondaryAds::DesktopSecondaryAds(eng::Engine& engine, DesktopAdsOptions options)
    : StandInSecondaryAds(engine), options_(options) {}

AdScript DesktopSecondaryAds::scriptFor(const std::string&) const { return options_.script(); }

std::vector<std::string> DesktopSecondaryAds::placements() const {
    return {std::string(kDefaultPlacement), std::string(kRewardedPlacement)};
}

void DesktopSecondaryAds::record(std::string_view call, std::string_view detail) {
    // The detail of initialize is the game id, which stays out of the log.
    if (call == "show")
        eng::Log::info("Desktop video ads: show {}", detail);
    else
        eng::Log::info("Desktop video ads: {}", call);
}

} // namespace platform
