#include "services/AdsManager.h"

namespace tap {

eng::Ref<AdsManager> AdsManager::ins;

void AdsManager::showBannerView() {}

void AdsManager::hideBannerView(bool /*force*/) {}

void AdsManager::ShowAdsAndLoading(bool /*isMain*/, std::function<void(bool)> cb, std::function<void()> /*cbClose*/) {
    // No ad is ever shown, so the close never comes.
    if (cb) cb(false);
}

void AdsManager::onWake() { ins = this; }

} // namespace tap
