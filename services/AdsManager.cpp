#include "services/AdsManager.h"

namespace tap {

eng::Ref<AdsManager> AdsManager::ins;

void AdsManager::hideBannerView(bool /*force*/) {}

void AdsManager::onWake() { ins = this; }

} // namespace tap
