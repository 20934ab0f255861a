#include "platform/DesktopPrimaryAds.h"

#include "engine/Log.h"

namespace platform {

DesktopPrimaryAds::DesktopPrimaryAds(eng::Engine& engine, DesktopAdsOptions options)
    : StandInPrimaryAds(engine), options_(options) {}

AdScript DesktopPrimaryAds::scriptFor(const std::string&) const { return options_.script(); }

AdCallLog DesktopPrimaryAds::callLog() const {
    // The second argument is left unnamed and out of the log.
    return [](std::string_view call, std::string_view) { eng::Log::info("Desktop ads: {}", call); };
}

} // namespace platform
