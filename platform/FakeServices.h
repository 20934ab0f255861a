#pragma once
#include "platform/AnalyticsRecorder.h"
#include "platform/AppInfo.h"
#include "platform/DebugConsole.h"
#include "platform/FakeAppQuit.h"
#include "platform/FakeAudioAnalysis.h"
#include "platform/FakeHaptics.h"
#include "platform/FakeLinkOpener.h"
#include "platform/FakePackDelivery.h"
#include "platform/FakePrimaryAds.h"
#include "platform/FakeRemoteConfigService.h"
#include "platform/FakeRemoteValues.h"
#include "platform/FakeSecondaryAds.h"
#include "platform/FakeStoreReview.h"
#include "platform/ServicesConfig.h"

#include <memory>

namespace platform {

// The test stand-ins installed by installFakeServices, for scripting and reading back.
struct FakeServices {
    std::shared_ptr<FakePrimaryAds> primaryAds;
    std::shared_ptr<FakeSecondaryAds> secondaryAds;
    std::shared_ptr<AnalyticsRecorder> analytics;
    std::shared_ptr<FakeRemoteValues> remoteValues;
    std::shared_ptr<FakeRemoteConfigService> remoteConfig;
    std::shared_ptr<FakeHaptics> haptics;
    std::shared_ptr<FakeStoreReview> storeReview;
    std::shared_ptr<FakeLinkOpener> links;
    std::shared_ptr<FakeAppQuit> quit;
    std::shared_ptr<AppInfo> appInfo;
    std::shared_ptr<ServicesConfig> config;
    std::shared_ptr<DebugConsole> console;
    std::shared_ptr<FakePackDelivery> packs;
    std::shared_ptr<FakeAudioAnalysis> audioAnalysis;
};

// Puts a fake of every phone service into the engine's services, under the same interfaces
// as installDesktopServices. Nothing loads, fetches or gets ready until the test scripts it
// (an analysis finishes empty, a pack request fails as not found).
// AppInfo says a release desktop build in "en-US" (set developmentBuild per test); the
// ServicesConfig holds test ids ("test-interstitial", ...) with the backend off.
FakeServices installFakeServices(eng::Engine& engine);

} // namespace platform
