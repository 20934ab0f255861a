/*
 * Installs the complete set of platform services, once for the desktop and once as fakes, and
 * checks that each interface the game asks for is there. The desktop tests go on to use some of
 * them through the engine: app info, analytics, an ad, and a commands file that drives the
 * console. The fake tests call the services as the game would and then read the results from the
 * returned handles, which refer to the same objects.
 */
#include "support/TempFolder.h"

#include "engine/Engine.h"
#include "platform/Analytics.h"
#include "platform/AppInfo.h"
#include "platform/AppQuit.h"
#include "platform/AudioAnalysis.h"
#include "platform/DebugConsole.h"
#include "platform/DesktopServices.h"
#include "platform/FakeServices.h"
#include "platform/Haptics.h"
#include "platform/LinkOpener.h"
#include "platform/PackDelivery.h"
#include "platform/PrimaryAds.h"
#include "platform/RemoteConfigService.h"
#include "platform/RemoteValues.h"
#include "platform/SecondaryAds.h"
#include "platform/ServicesConfig.h"
#include "platform/StoreReview.h"

#include <gtest/gtest.h>

namespace {

// Every interface the game reaches through the services.
template <class Check>
void forEachService(const eng::Services& s, Check check) {
    // This list is kept by hand. An interface that is not named here can be left out of either
    // installation without a test failing. The name is passed along only for the failure message.
    check("PrimaryAds", s.get<platform::PrimaryAds>() != nullptr);
    check("SecondaryAds", s.get<platform::SecondaryAds>() != nullptr);
    check("Analytics", s.get<platform::Analytics>() != nullptr);
    check("RemoteValues", s.get<platform::RemoteValues>() != nullptr);
    check("RemoteConfigService", s.get<platform::RemoteConfigService>() != nullptr);
    check("Haptics", s.get<platform::Haptics>() != nullptr);
    check("StoreReview", s.get<platform::StoreReview>() != nullptr);
    check("LinkOpener", s.get<platform::LinkOpener>() != nullptr);
    check("AppQuit", s.get<platform::AppQuit>() != nullptr);
    check("AppInfo", s.get<platform::AppInfo>() != nullptr);
    check("ServicesConfig", s.get<platform::ServicesConfig>() != nullptr);
    check("DebugConsole", s.get<platform::DebugConsole>() != nullptr);
    check("PackDelivery", s.get<platform::PackDelivery>() != nullptr);
    check("AudioAnalysis", s.get<platform::AudioAnalysis>() != nullptr);
}

// Points the engine's data folder at the test's own temporary folder, so the files the services
// write disappear with it.
eng::EngineConfig withDataFolder(const test::TempFolder& data) {
    eng::EngineConfig c;
    c.dataDir = data.path();
    return c;
}

TEST(DesktopServices, InstallsEveryServiceFromTheShippedConfig) {
    test::TempFolder data;
    eng::Engine engine(withDataFolder(data));
    platform::installDesktopServices(engine, {});
    // Present is checked for each service by itself, so one run names all that are absent.
    forEachService(engine.services(), [](const char* name, bool present) { EXPECT_TRUE(present) << name; });

    const auto& info = *engine.services().get<platform::AppInfo>();
    EXPECT_EQ(info.id, "com.tapline.game");
    EXPECT_FALSE(info.developmentBuild);
    EXPECT_FALSE(info.mobile);
    EXPECT_EQ(info.dataFolder, data.path());
    EXPECT_EQ(engine.services().get<platform::ServicesConfig>()->interstitialUnitId, "tapline-interstitial-test");

    engine.services().get<platform::Analytics>()->designEvent("Test:Event");
    // The file shows that the analytics service took its folder from the engine's config.
    EXPECT_TRUE(std::filesystem::exists(data / "analytics.jsonl"));

    // The shipped placeholder ids fill on the desktop.
    auto& ads = *engine.services().get<platform::PrimaryAds>();
    auto ad = ads.createInterstitial(engine.services().get<platform::ServicesConfig>()->interstitialUnitId);
    ad->load();
    // Loading takes some frames. Thirty are allowed, and the test does not depend on the exact
    // number.
    engine.step(30);
    EXPECT_TRUE(ad->isLoaded());
}

TEST(DesktopServices, DevelopmentBuildOnlyWhenAsked) {
    eng::Engine engine;
    // The options not named keep their defaults.
    platform::installDesktopServices(engine, {.developmentBuild = true});
    EXPECT_TRUE(engine.services().get<platform::AppInfo>()->developmentBuild);
}

TEST(DesktopServices, ACommandsFileDrivesTheConsole) {
    test::TempFolder data;
    const auto commands = data.write("commands.txt", "2 quit\n");
    eng::Engine engine(withDataFolder(data));
    platform::installDesktopServices(engine, {.commandsFile = commands});
    auto& console = *engine.services().get<platform::DebugConsole>();
    // Registered after the installation has read the file: a command's name is looked up when its
    // frame comes, not when the file is parsed.
    console.add("quit", "Ends the run",
                [&](std::optional<int>) { engine.services().get<platform::AppQuit>()->quit(); });
    engine.step();
    // The file says frame 2, so the first frame must pass without a quit and the second must
    // request it.
    EXPECT_FALSE(engine.quitRequested());
    engine.step();
    EXPECT_TRUE(engine.quitRequested());
}

TEST(FakeServices, InstallsAFakeOfEveryService) {
    eng::Engine engine;
    const auto fakes = platform::installFakeServices(engine);
    forEachService(engine.services(), [](const char* name, bool present) { EXPECT_TRUE(present) << name; });

    // The game's calls land in the fakes.
    engine.services().get<platform::Haptics>()->impact(platform::HapticImpact::Medium);
    engine.services().get<platform::Haptics>()->setEnabled(false);
    engine.services().get<platform::Haptics>()->impact(platform::HapticImpact::Heavy);
    engine.services().get<platform::Haptics>()->stop();
    // The heavy impact is dropped because haptics were switched off before it, while stop is
    // recorded even then.
    EXPECT_EQ(fakes.haptics->pulses(), (std::vector<std::string>{"medium", "stop"}));
    engine.services().get<platform::StoreReview>()->requestReview();
    EXPECT_EQ(fakes.storeReview->requests(), 1);
    engine.services().get<platform::AppQuit>()->quit();
    EXPECT_EQ(fakes.quit->requests(), 1);
    // The fake only counts quit requests. The engine is not told, so a test can go on stepping it
    // after the game has asked to quit.
    EXPECT_FALSE(engine.quitRequested());
    EXPECT_FALSE(fakes.appInfo->developmentBuild);
    // The fake config still has an ad unit id, so code that needs one can run, but the backend is
    // off.
    EXPECT_FALSE(fakes.config->interstitialUnitId.empty());
    EXPECT_FALSE(fakes.config->backendEnabled());
}

} // namespace
