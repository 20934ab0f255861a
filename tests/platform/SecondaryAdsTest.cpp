/*
 * Checks that a video ad show reports its outcome later, as a finish, and that shows which cannot
 * run end the same way. Listener reports become strings such as "finish rewardedVideo Failed @4",
 * so one vector comparison covers order, placement, result and frame. Time moves only through
 * engine.step, which makes the frame numbers exact. The scripted ads follow the path listen,
 * script, initialize, step, show, step; the desktop ads take their behaviour from options instead.
 */
#include "engine/Engine.h"
#include "platform/DesktopSecondaryAds.h"
#include "platform/FakeSecondaryAds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::AdScript;
using platform::AdShowOutcome;
using platform::SecondaryAdResult;
using Events = std::vector<std::string>;

const std::string kRewarded(platform::SecondaryAds::kRewardedPlacement);

const char* resultName(SecondaryAdResult r) {
    switch (r) {
    case SecondaryAdResult::Finished: return "Finished";
    case SecondaryAdResult::Skipped: return "Skipped";
    case SecondaryAdResult::Failed: return "Failed";
    }
    // Reached only for a value outside the three enumerators.
    return "?";
}

// Writes every listener report as "<report> <placement>", the finish with its frame.
void listen(platform::SecondaryAds& ads, eng::Engine& engine, Events& events) {
    // The handlers hold engine and events by reference, so both must be alive whenever ads
    // reports.
    ads.onReady.connect([&](const std::string& p) { events.push_back("ready " + p); });
    ads.onError.connect([&](const std::string& m) { events.push_back("error " + m); });
    ads.onStart.connect([&](const std::string& p) { events.push_back("start " + p); });
    ads.onFinish.connect([&](const std::string& p, SecondaryAdResult r) {
        // The frame is read as the report arrives, so a finish one frame early or late changes the
        // string.
        events.push_back("finish " + p + " " + resultName(r) + " @" + std::to_string(engine.time().frameCount()));
    });
}

// The finish comes showFrames after the show: shown at 3 with showFrames 3 gives @6, while rows
// that leave it unset end at @4. A start is expected only where the ad reaches the screen.
TEST(FakeSecondaryAds, EveryShowEndsInExactlyOneLaterFinish) {
    struct Case {
        const char* name;
        AdScript script;
        Events afterShow;
    };
    // Shown at frame 3, placements loaded since frame 2.
    const std::vector<Case> cases = {
        {"not loaded", {.fills = false}, {"finish rewardedVideo Failed @4"}},
        {"closed", {.outcome = AdShowOutcome::Closed}, {"start rewardedVideo", "finish rewardedVideo Finished @4"}},
        {"reward then closed",
         {.outcome = AdShowOutcome::RewardThenClosed, .showFrames = 3},
         {"start rewardedVideo", "finish rewardedVideo Finished @6"}},
        {"skipped", {.outcome = AdShowOutcome::Skipped}, {"start rewardedVideo", "finish rewardedVideo Skipped @4"}},
        {"failed to show", {.outcome = AdShowOutcome::FailedToShow}, {"finish rewardedVideo Failed @4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Engine engine;
        platform::FakeSecondaryAds ads(engine);
        Events events;
        listen(ads, engine, events);
        ads.script(kRewarded, c.script);
        ads.initialize("game", true);
        EXPECT_FALSE(ads.isInitialized());
        engine.step(3);
        EXPECT_TRUE(ads.isInitialized());
        EXPECT_EQ(ads.isReady(kRewarded), c.script.fills);
        // Drops the ready reports from loading, so the comparison below begins with the show.
        events.clear();

        ads.show(kRewarded);
        EXPECT_TRUE(events.empty()) << "nothing inside the call";
        EXPECT_FALSE(ads.isReady(kRewarded));
        // Runs to frame 9, past the latest finish at 6, so a second finish or the reload would
        // also be seen.
        engine.step(6);
        Events finishes;
        for (const auto& e : events)
            if (e.rfind("finish", 0) == 0) finishes.push_back(e);
        ASSERT_EQ(finishes.size(), 1u);
        std::erase(events, "ready rewardedVideo");  // the reload after the show
        EXPECT_EQ(events, c.afterShow);
        EXPECT_EQ(ads.isReady(kRewarded), c.script.fills) << "a shown placement loads again";
    }
}

// The first show is asked at frame 0 and fails at 1. After two more steps the other three are
// asked at frame 3: "other" fails at 4, the rewarded ad starts and ends at 3 + 5 = 8, and "video"
// fails at 4 although it was ready. The refused "video" brings no second ready report, unlike the
// rewarded one that was shown.
TEST(FakeSecondaryAds, ShowsThatCannotRunFinishAsFailed) {
    eng::Engine engine;
    platform::FakeSecondaryAds ads(engine);
    Events events;
    listen(ads, engine, events);
    ads.script(kRewarded, {.showFrames = 5});
    ads.script("video", {});

    ads.show(kRewarded);  // before initialising
    engine.step();
    ads.initialize("game", false);
    engine.step(2);
    ads.show("other");  // never scripted
    ads.show(kRewarded);
    ads.show("video");  // while the rewarded one is on screen
    engine.step(6);
    EXPECT_EQ(events, (Events{"finish rewardedVideo Failed @1", "ready rewardedVideo", "ready video",
                              "finish other Failed @4", "start rewardedVideo", "finish video Failed @4",
                              "finish rewardedVideo Finished @8", "ready rewardedVideo"}));
    // Calls are recorded in the order made, including shows that end as Failed.
    EXPECT_EQ(ads.calls(), (Events{"show rewardedVideo", "initialize game testMode=false", "show other",
                                   "show rewardedVideo", "show video"}));
}

// The placement is scripted to its defaults, so the missing ready report comes from the empty id
// and not from the script.
TEST(FakeSecondaryAds, AnEmptyGameIdReportsAnErrorAndStaysOff) {
    eng::Engine engine;
    platform::FakeSecondaryAds ads(engine);
    Events events;
    listen(ads, engine, events);
    ads.script(kRewarded, {});
    ads.initialize("", false);
    engine.step(3);
    EXPECT_FALSE(ads.isInitialized());
    EXPECT_EQ(events, Events{"error No game id: the second ad network stays off"});
}

// Loading takes 10 frames, so the show comes at frame 11. Failures finish one frame later, at 12;
// a filled ad lasts one second, 60 frames, and finishes at 11 + 60 = 71, the last frame stepped.
// In Fail mode the placement counts as ready, yet its show ends without a start.
TEST(DesktopSecondaryAds, ServesBothPlacementsAsTheModeSays) {
    using Mode = platform::DesktopAdsOptions::Mode;
    struct Case {
        Mode mode;
        bool ready;
        Events afterShow;
    };
    const std::vector<Case> cases = {
        {Mode::Fill, true, {"start video", "finish video Finished @71"}},
        {Mode::Never, false, {"finish video Failed @12"}},
        {Mode::Fail, true, {"finish video Failed @12", "ready video"}},  // loads again after the failure
    };
    for (const Case& c : cases) {
        eng::Engine engine;
        platform::DesktopSecondaryAds ads(engine, {.mode = c.mode, .loadFrames = 10, .showSeconds = 1.0});
        Events events;
        ads.initialize("game", true);
        engine.step(11);
        EXPECT_EQ(ads.isReady("video"), c.ready);
        EXPECT_EQ(ads.isReady(kRewarded), c.ready);
        // Connected after the first load, so its ready reports stay out of the expected events.
        listen(ads, engine, events);
        ads.show("video");
        engine.step(60);
        EXPECT_EQ(events, c.afterShow);
    }
}

TEST(DesktopSecondaryAds, TheGameIdStaysOutOfTheLog) {
    eng::Engine engine;
    eng::LogCapture log;
    platform::DesktopSecondaryAds ads(engine, {.loadFrames = 1, .showSeconds = 0});
    ads.initialize("game-7f3a9c", true);
    engine.step(2);
    ads.show(kRewarded);
    engine.step(3);
    // Proves that the ads did log; with an empty log the loop below would pass without checking a
    // line.
    ASSERT_TRUE(log.contains("Desktop video ads: show rewardedVideo"));
    for (const auto& line : log.lines()) EXPECT_EQ(line.text.find("7f3a9c"), std::string::npos) << line.text;
}

} // namespace
