#pragma once
#include "platform/DesktopAdsOptions.h"
#include "platform/StandInPrimaryAds.h"

namespace platform {

// The first network on the desktop: ads load after a short delay and a show lasts a set time,
// each as the options' mode says. Calls are logged without their unit ids.
class DesktopPrimaryAds : public StandInPrimaryAds {
public:
    DesktopPrimaryAds(eng::Engine& engine, DesktopAdsOptions options);

protected:
    AdScript scriptFor(const std::string& unitId) const override;
    AdCallLog callLog() const override;

private:
    DesktopAdsOptions options_;
};

} // namespace platform
