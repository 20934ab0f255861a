#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace tap {

// The ad mediation, kept across scene loads. Until the ad networks are wired in it shows
// nothing: banners stay off screen.
class AdsManager : public eng::Component {
public:
    static eng::Ref<AdsManager> ins;

    // Takes the banner off screen.
    void hideBannerView(bool force);

protected:
    void onWake() override;
};

} // namespace tap
