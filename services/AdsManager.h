#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

#include <functional>

namespace tap {

// The ad mediation, kept across scene loads. Until the ad networks are wired in it shows
// nothing: banners stay off screen and every ad request is answered at once with "no ad".
class AdsManager : public eng::Component {
public:
    static eng::Ref<AdsManager> ins;

    // Puts the banner on screen.
    void showBannerView();
    // Takes the banner off screen.
    void hideBannerView(bool force);
    // Asks for an interstitial: `cb` hears whether one was put on screen, `cbClose` runs once a
    // shown one has closed. Either may be empty.
    void ShowAdsAndLoading(bool isMain, std::function<void(bool)> cb, std::function<void()> cbClose);

protected:
    void onWake() override;
};

} // namespace tap
