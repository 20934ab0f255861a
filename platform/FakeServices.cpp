/*
 * Creates a test double or plain test object for each platform service, registers it under the
 * type that game code asks for, and returns the same objects to the test. The services and the
 * returned struct share them, so whatever a test scripts through the struct is what the running
 * code meets.
 */
#include "platform/FakeServices.h"

#include "engine/Content.h"
#include "engine/Engine.h"

namespace platform {
namespace {

// The addresses use the reserved .test domain, so a stray request reaches no real server. Fields
// not set here keep their defaults from ServicesConfig.
ServicesConfig testConfig() {
    ServicesConfig c;
    // Keep this equal to the AppInfo id below: the desktop installation takes both from one
    // configuration.
    c.applicationId = "com.tapline.test";
    c.bannerUnitId = "test-banner";
    c.interstitialUnitId = "test-interstitial";
    c.rewardedUnitId = "test-rewarded";
    c.rewardedInterstitialUnitId = "test-rewarded-interstitial";
    c.secondaryAdsGameId = "test-game";
    c.remoteConfigEnvironmentId = "test-environment";
    c.storeDetailsUrl = "https://store.test/details?id=";
    c.connectivityCheckUrl = "https://connectivity.test/ping";
    return c;
}

} // namespace

FakeServices installFakeServices(eng::Engine& engine) {
    // Designated initialisers must follow the order in which FakeServices declares its members, so
    // a new member goes in the same place in both.
    FakeServices f{
        .primaryAds = std::make_shared<FakePrimaryAds>(engine),
        .secondaryAds = std::make_shared<FakeSecondaryAds>(engine),
        .analytics = std::make_shared<AnalyticsRecorder>(),
        .remoteValues = std::make_shared<FakeRemoteValues>(engine),
        .remoteConfig = std::make_shared<FakeRemoteConfigService>(engine),
        .haptics = std::make_shared<FakeHaptics>(),
        .storeReview = std::make_shared<FakeStoreReview>(),
        .links = std::make_shared<FakeLinkOpener>(),
        .quit = std::make_shared<FakeAppQuit>(),
        .appInfo = std::make_shared<AppInfo>(AppInfo{.id = "com.tapline.test",
                                                     .dataFolder = engine.config().dataDir,
                                                     .contentFolder = engine.content().baseRoot()}),
        .config = std::make_shared<ServicesConfig>(testConfig()),
        .console = std::make_shared<DebugConsole>(),
        .packs = std::make_shared<FakePackDelivery>(engine),
        .audioAnalysis = std::make_shared<FakeAudioAnalysis>(engine),
    };
    eng::Services& s = engine.services();
    s.set<PrimaryAds>(f.primaryAds);
    s.set<SecondaryAds>(f.secondaryAds);
    s.set<Analytics>(f.analytics);
    s.set<RemoteValues>(f.remoteValues);
    s.set<RemoteConfigService>(f.remoteConfig);
    s.set<Haptics>(f.haptics);
    s.set<StoreReview>(f.storeReview);
    s.set<LinkOpener>(f.links);
    s.set<AppQuit>(f.quit);
    s.set<AppInfo>(f.appInfo);
    s.set<ServicesConfig>(f.config);
    s.set<DebugConsole>(f.console);
    s.set<PackDelivery>(f.packs);
    s.set<AudioAnalysis>(f.audioAnalysis);
    return f;
}

} // namespace platform
