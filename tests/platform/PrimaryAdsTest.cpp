/*
 * Runs scripted ads frame by frame on a test engine and compares the events they raise with
 * expected lists. The fixture tests set an outcome for a unit id on the fake, load an ad, step the
 * engine, show the ad and step again, because answers arrive in later frames and not inside the
 * calls. One table of scripts drives the three formats that end with a final event, so their
 * different event names are checked against the same outcomes. Other tests cover banners, the call
 * log, initialization and the desktop implementation, which takes its behaviour from options
 * instead of scripts.
 */
#include "engine/Engine.h"
#include "engine/Input.h"
#include "platform/DesktopPrimaryAds.h"
#include "platform/FakePrimaryAds.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using platform::AdScript;
using platform::AdShowOutcome;
using Events = std::vector<std::string>;

// What a show did: its events in order and the frames its final events arrived in.
struct Seen {
    Events events;
    // Gets one entry per final event, so its size tells how many times a show ended.
    std::vector<std::uint64_t> finalFrames;
};

// Gives each test a fresh engine and fake. Frames pass only when a test steps the engine, so the
// frame of an event can be predicted exactly.
class PrimaryAdsTest : public ::testing::Test {
protected:
    std::uint64_t frame() { return engine.time().frameCount(); }
    // Callbacks run while the engine steps, so frame() read here is the frame of arrival, not that
    // of the show call. Callers set final for an event that ends a show, or for a load error that
    // leaves nothing to show.
    void event(Seen& seen, std::string name, bool final = false) {
        seen.events.push_back(std::move(name));
        if (final) seen.finalFrames.push_back(frame());
    }

    // Checks that exactly one final event came, after the frame of the show call.
    void expectOneLaterFinal(const Seen& seen, std::uint64_t showFrame) {
        // ASSERT leaves only this helper, before finalFrames[0] could be read from an empty list;
        // the calling loop goes on. The events are printed because the count alone does not tell
        // what happened.
        ASSERT_EQ(seen.finalFrames.size(), 1u) << ::testing::PrintToString(seen.events);
        // The comparison is strict: an event raised inside the show call would carry showFrame
        // itself and fail.
        EXPECT_GT(seen.finalFrames[0], showFrame);
    }

    // Must stay above ads, which is built from it: members are constructed in this order and
    // destroyed in reverse, so the engine outlives the fake.
    eng::Engine engine;
    platform::FakePrimaryAds ads{engine};
};

// One script with the events it must cause in each format. The lists are compared whole, so order
// and repeats count too.
struct ShowCase {
    const char* name;
    AdScript script;
    Events interstitial;
    Events rewarded;
    Events rewardedInterstitial;
};

// Must be defined before kShowCases, which copies it: namespace-scope objects in one file are
// initialized from top to bottom.
const AdScript kNoFill{.fills = false};

// Closed and Skipped expect the same events, since neither earns a reward. RewardThenClosed adds
// "reward" before the end for the two rewarded formats, while an interstitial still reports just
// "closed". Without a fill, a rewarded interstitial ends with its load error, because there is no
// ad object to show.
const std::vector<ShowCase> kShowCases = {
    {"not loaded", kNoFill, {"failedToShow"}, {"failedToLoad", "failedToShow"}, {"loadError"}},
    {"closed", {.outcome = AdShowOutcome::Closed}, {"closed"}, {"closed"}, {"presented", "paid", "dismissed"}},
    {"reward then closed",
     {.outcome = AdShowOutcome::RewardThenClosed},
     {"closed"},
     {"reward", "closed"},
     {"presented", "paid", "reward", "dismissed"}},
    {"skipped", {.outcome = AdShowOutcome::Skipped}, {"closed"}, {"closed"}, {"presented", "paid", "dismissed"}},
    {"failed to show",
     {.outcome = AdShowOutcome::FailedToShow},
     {"failedToShow"},
     {"failedToShow"},
     {"failedToPresent"}},
};

TEST_F(PrimaryAdsTest, InterstitialShowsEndInExactlyOneLaterEvent) {
    for (const ShowCase& c : kShowCases) {
        SCOPED_TRACE(c.name);
        ads.script("inter", c.script);
        // Declared before the ad, so it is destroyed after it; the callbacks hold a reference to
        // it.
        Seen seen;
        auto ad = ads.createInterstitial("inter");
        ad->onClosed.connect([&] { event(seen, "closed", true); });
        ad->onFailedToShow.connect([&](const std::string&) { event(seen, "failedToShow", true); });
        ad->load();
        EXPECT_FALSE(ad->isLoaded()) << "a load never completes inside the call";
        engine.step();
        EXPECT_EQ(ad->isLoaded(), c.script.fills);

        // The engine is shared by all cases and its frame count keeps growing, so the frame is
        // read anew before each show.
        const auto showFrame = frame();
        ad->show();
        EXPECT_TRUE(seen.events.empty());
        // The spare frames after the end matter: a second final event would arrive here and break
        // the count.
        engine.step(5);
        EXPECT_EQ(seen.events, c.interstitial);
        expectOneLaterFinal(seen, showFrame);
        EXPECT_FALSE(ad->isLoaded()) << "a show uses the ad up";
    }
}

TEST_F(PrimaryAdsTest, RewardedShowsEndInExactlyOneLaterEvent) {
    for (const ShowCase& c : kShowCases) {
        SCOPED_TRACE(c.name);
        ads.script("rew", c.script);
        Seen seen;
        auto ad = ads.createRewarded("rew");
        // Not marked as final: a failed load does not end a show. In the "not loaded" case, the
        // show call that follows still has to bring its own "failedToShow".
        ad->onFailedToLoad.connect([&](const std::string&) { event(seen, "failedToLoad"); });
        ad->onRewardEarned.connect([&] { event(seen, "reward"); });
        ad->onClosed.connect([&] { event(seen, "closed", true); });
        ad->onFailedToShow.connect([&](const std::string&) { event(seen, "failedToShow", true); });
        ad->load();
        engine.step();
        EXPECT_EQ(ad->isLoaded(), c.script.fills);

        const auto showFrame = frame();
        ad->show();
        // The list is not checked for being empty before this step, because without a fill
        // "failedToLoad" is already in it.
        engine.step(5);
        EXPECT_EQ(seen.events, c.rewarded);
        expectOneLaterFinal(seen, showFrame);
    }
}

TEST_F(PrimaryAdsTest, RewardedInterstitialShowsEndInExactlyOneLaterEvent) {
    for (const ShowCase& c : kShowCases) {
        SCOPED_TRACE(c.name);
        ads.script("ri", c.script);
        Seen seen;
        // The ad arrives through the load callback, not from a create call. Keeping the pointer
        // here holds the ad for the show below.
        std::shared_ptr<platform::RewardedInterstitialAd> loaded;
        const auto loadFrame = frame();
        ads.loadRewardedInterstitial(
            "ri", [&](std::shared_ptr<platform::RewardedInterstitialAd> ad, const std::string& error) {
                // Exactly one of the two is given: an ad with an empty error, or no ad with a
                // message.
                EXPECT_EQ(ad == nullptr, !error.empty());
                loaded = ad;
                if (!ad) event(seen, "loadError", true);
            });
        EXPECT_TRUE(seen.events.empty());
        engine.step(2);
        // No show can follow a failed load, so the load error is the final event and is measured
        // from the load call. The continue also keeps the null pointer from being used below.
        if (!loaded) {
            EXPECT_EQ(seen.events, c.rewardedInterstitial);
            expectOneLaterFinal(seen, loadFrame);
            continue;
        }
        // Listeners can be connected only now, since the ad did not exist before the callback. The
        // reward has no signal here; it is reported through the callback given to show().
        loaded->onPresented.connect([&] { event(seen, "presented"); });
        loaded->onPaid.connect([&] { event(seen, "paid"); });
        loaded->onDismissed.connect([&] { event(seen, "dismissed", true); });
        loaded->onFailedToPresent.connect([&](const std::string&) { event(seen, "failedToPresent", true); });

        const auto showFrame = frame();
        loaded->show([&] { event(seen, "reward"); });
        EXPECT_TRUE(seen.events.empty());
        engine.step(5);
        EXPECT_EQ(seen.events, c.rewardedInterstitial);
        expectOneLaterFinal(seen, showFrame);
    }
}

TEST_F(PrimaryAdsTest, EachShowCallGetsItsOwnFinalEvent) {
    // With showFrames at 3, the show made in frame 1 closes in frame 4. That leaves time for a
    // second show call to be refused while the first is still running.
    ads.script("inter", {.outcome = AdShowOutcome::Closed, .showFrames = 3});
    auto ad = ads.createInterstitial("inter");
    Events events;
    ad->onClosed.connect([&] { events.push_back("closed@" + std::to_string(frame())); });
    ad->onFailedToShow.connect([&](const std::string& e) { events.push_back(e + "@" + std::to_string(frame())); });
    ad->show();  // before any load
    ad->load();
    engine.step();
    ASSERT_TRUE(ad->isLoaded());
    ad->show();
    ad->show();  // while the first is on screen
    engine.step(5);
    ad->show();  // used up by the first show
    engine.step();
    // Refusals come one frame after their call: frame 0 gives @1, frame 1 gives @2. The refusal at
    // @2 overtakes the running show's "closed@4", so events follow arrival and not call order.
    // After 1 + 5 steps, the last show is called in frame 6 and refused at @7.
    EXPECT_EQ(events, (Events{"The ad is not loaded@1", "The ad is on screen already@2", "closed@4",
                              "The ad is not loaded@7"}));
}

TEST_F(PrimaryAdsTest, ARewardedInterstitialShowsOnlyOnce) {
    ads.script("ri", {.outcome = AdShowOutcome::RewardThenClosed});
    std::shared_ptr<platform::RewardedInterstitialAd> loaded;
    ads.loadRewardedInterstitial("ri", [&](std::shared_ptr<platform::RewardedInterstitialAd> ad,
                                           const std::string&) { loaded = std::move(ad); });
    engine.step();
    ASSERT_TRUE(loaded);
    Events events;
    loaded->onDismissed.connect([&] { events.push_back("dismissed"); });
    loaded->onFailedToPresent.connect([&](const std::string& e) { events.push_back(e); });
    loaded->show([&] { events.push_back("reward"); });
    engine.step(2);
    // This callback must not run: a second "reward" in the list would mean that one ad paid out
    // twice.
    loaded->show([&] { events.push_back("reward"); });
    engine.step(2);
    EXPECT_EQ(events, (Events{"reward", "dismissed", "The ad is not loaded"}));
}

TEST_F(PrimaryAdsTest, AnAdDroppedWhileOnScreenStillEnds) {
    ads.script("rew", {.outcome = AdShowOutcome::RewardThenClosed});
    // Lives outside the block, because the callback writes to it after the ad handle is gone.
    Events events;
    {
        auto ad = ads.createRewarded("rew");
        ad->onClosed.connect([&] { events.push_back("closed"); });
        ad->load();
        engine.step();
        ad->show();
    }
    // The caller's handle has been released, yet the listener still has to run. Code that waits
    // for the end of a show can rely on it without holding the ad.
    engine.step(2);
    EXPECT_EQ(events, Events{"closed"});
}

TEST_F(PrimaryAdsTest, AnEmptyUnitIdNeverLoads) {
    ads.script("", {});
    auto ad = ads.createInterstitial("");
    ad->load();
    engine.step(3);
    EXPECT_FALSE(ad->isLoaded());
}

TEST_F(PrimaryAdsTest, BannerLoadsShowsAndHides) {
    engine.input().setScreenSize(1080, 1920);
    ads.script("banner", {});
    ads.script("empty", kNoFill);
    auto banner = ads.createBanner("banner");
    auto empty = ads.createBanner("empty");
    Events events;
    banner->onLoaded.connect([&] { events.push_back("loaded"); });
    empty->onFailedToLoad.connect([&](const std::string& e) { events.push_back("failed: " + e); });
    banner->load();
    empty->load();
    // The request is remembered: the banner becomes visible once its load completes, with no
    // second show() call.
    banner->show();
    EXPECT_FALSE(banner->isVisible()) << "not loaded yet";
    EXPECT_TRUE(events.empty());
    engine.step();
    EXPECT_EQ(events, (Events{"loaded", "failed: No ad to show"}));
    EXPECT_TRUE(banner->isVisible());
    EXPECT_EQ(banner->widthInPixels(), 1080);
    // 1080 x 50 / 320 = 168.75, rounded to 169.
    EXPECT_EQ(banner->heightInPixels(), 169);
    banner->hide();
    EXPECT_FALSE(banner->isVisible());
    // Showing after a failed load has no effect, as there is nothing to display.
    empty->show();
    EXPECT_FALSE(empty->isVisible());
}

TEST(BannerAd, AdaptiveSizeFollowsTheScreenWidth) {
    struct Case {
        int screenW, screenH, width, height;
    };
    // The height is the width x 50 / 320, then limited. A width of 200 gives 31.25, raised to 50;
    // a width of 1920 gives 300, cut to 15% of 400 = 60. A zero width gives an empty size, without
    // the minimum height.
    const std::vector<Case> cases = {
        {1080, 1920, 1080, 169},                       // portrait phone: the 320 x 50 shape
        {320, 480, 320, 50},     {200, 400, 200, 50},  // never below 50
        {1920, 400, 1920, 60},                         // landscape: at most 15% of the height
        {0, 1920, 0, 0},
    };
    for (const Case& c : cases) {
        const auto size = platform::BannerAd::adaptiveSize(c.screenW, c.screenH);
        EXPECT_EQ(size.width, c.width) << c.screenW << "x" << c.screenH;
        EXPECT_EQ(size.height, c.height) << c.screenW << "x" << c.screenH;
    }
}

TEST_F(PrimaryAdsTest, CallsAreLoggedInOrder) {
    ads.script("inter", {});
    ads.initialize([] {});
    ads.setAppVolume(0.5f);
    auto ad = ads.createInterstitial("inter");
    ad->load();
    engine.step();
    ad->show();
    // Only calls made by the code under test are recorded: script() and the load's completion
    // leave no entry.
    EXPECT_EQ(ads.calls(), (Events{"initialize", "setAppVolume 0.5", "interstitial.create inter",
                                   "interstitial.load inter", "interstitial.show inter"}));
}

TEST_F(PrimaryAdsTest, InitializeCompletesInALaterFrame) {
    int done = 0;
    ads.initialize([&] { ++done; });
    EXPECT_EQ(done, 0);
    engine.step();
    EXPECT_EQ(done, 1);
}

// Desktop: ads load after the set number of frames; a show lasts the set time.
TEST(DesktopPrimaryAds, ModesReachEveryPathOfARewardedAd) {
    using Mode = platform::DesktopAdsOptions::Mode;
    struct Case {
        Mode mode;
        Events events;
    };
    // Never fails at load and again at show. Fail loads normally and breaks only at show, so
    // isLoaded() is true for it below.
    const std::vector<Case> cases = {
        {Mode::Fill, {"reward", "closed"}},
        {Mode::Never, {"failedToLoad", "failedToShow"}},
        {Mode::Fail, {"failedToShow"}},
    };
    for (const Case& c : cases) {
        eng::Engine engine;
        platform::DesktopPrimaryAds ads(engine, {.mode = c.mode, .loadFrames = 10, .showSeconds = 1.0});
        auto ad = ads.createRewarded("rew");
        Events events;
        ad->onFailedToLoad.connect([&](const std::string&) { events.push_back("failedToLoad"); });
        ad->onRewardEarned.connect([&] { events.push_back("reward"); });
        ad->onClosed.connect([&] { events.push_back("closed"); });
        ad->onFailedToShow.connect([&](const std::string&) { events.push_back("failedToShow"); });
        ad->load();
        // One frame short of loadFrames, so the next single step must be the one that completes
        // the load.
        engine.step(9);
        EXPECT_FALSE(ad->isLoaded());
        engine.step();
        EXPECT_EQ(ad->isLoaded(), c.mode != Mode::Never);
        ad->show();
        // Only Fill is silent until the ad ends: in Never the load failure is already listed, and
        // Fail has no ad to watch.
        if (c.mode == Mode::Fill) {
            engine.step(59);
            EXPECT_EQ(events, Events{}) << "a watched ad lasts a second";
        }
        // Frames 60 and 61 after the show: the first completes the second at 60 frames per second,
        // the other leaves room for rounding.
        engine.step(2);
        EXPECT_EQ(events, c.events);
    }
}

// The unit ids identify the game to the network: the desktop log names the calls only.
TEST(DesktopPrimaryAds, UnitIdsStayOutOfTheLog) {
    eng::Engine engine;
    eng::LogCapture log;
    platform::DesktopPrimaryAds ads(engine, {.loadFrames = 1, .showSeconds = 0});
    const std::string unit = "unit-7f3a9c";
    auto banner = ads.createBanner(unit);
    auto interstitial = ads.createInterstitial(unit);
    auto rewarded = ads.createRewarded(unit);
    banner->load();
    banner->show();
    interstitial->load();
    rewarded->load();
    ads.loadRewardedInterstitial(unit, {});
    engine.step();
    interstitial->show();
    rewarded->show();
    engine.step(3);
    // Proves that the capture received the calls; with an empty log, the loop below would pass
    // without checking anything.
    ASSERT_TRUE(log.contains("Desktop ads: rewarded.show"));
    for (const auto& line : log.lines()) EXPECT_EQ(line.text.find(unit), std::string::npos) << line.text;
}

} // namespace
