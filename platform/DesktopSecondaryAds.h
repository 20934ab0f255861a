#pragma once
#include "platform/DesktopAdsOptions.h"
#include "platform/StandInSecondaryAds.h"

namespace platform {

// The second network on the desktop: the default and rewarded placements, behaving as the
// options' mode says. Calls are logged without the game id.
class DesktopSecondaryAds : public StandInSecondaryAds {
public:
    DesktopSecondaryAds(eng::Engine& engine, DesktopAdsOptions options);

protected:
    AdScript scriptFor(const std::string& placement) const override;
    std::vector<std::string> placements() const override;
    void record(std::string_view call, std::string_view detail) override;

private:
    DesktopAdsOptions options_;
};

} // namespace platform
