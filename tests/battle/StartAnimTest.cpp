/*
 * Steps whole battles frame by frame to check what happens between loading and play: the entries
 * of listStartAnimation show one after another, then a countdown runs, then the game state turns
 * to PLAYING. Each test sets up its map inside the callback given to build, then steps the engine
 * and reads the controller, the music source and the active state of the entries. Times are
 * compared as frame counts, with a tolerance of a frame or two. The order of steps matters, since
 * each check reads the state left by the frames stepped before it.
 */
#include "EndFlowFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using tap::GameState;

class StartAnimTest : public test::EndFlowFixture {
protected:
    // Frames until the countdown has run out and play begins.
    int framesUntilPlaying() {
        // The cap of 1200 frames ends the loop when play never begins; the count returned is then
        // 1200, which the caller's comparison rejects instead of the test hanging.
        int frames = 0;
        while (controller->gameState != GameState::PLAYING && frames < 1200) {
            engine.step();
            ++frames;
        }
        return frames;
    }
    // The countdown is 3 s less the controller's timeMoving, read at the moment of the call.
    int countdownFrames() const { return framesFor(3.0 - controller->timeMoving); }
};

// shownSeconds is clipSeconds divided by speed: a 1.0 s clip at speed 2 shows for 0.5 s, a 0.5 s
// clip at speed 0.5 for 1.0 s.
struct TimedEntryCase {
    const char* name;
    double clipSeconds;
    float speed;
    double shownSeconds;
};

class StartAnimTimedEntryTest : public StartAnimTest, public ::testing::WithParamInterface<TimedEntryCase> {};

TEST_P(StartAnimTimedEntryTest, AnEntryShowsForItsClipOverItsStateSpeedAndPlayWaitsForIt) {
    const TimedEntryCase& c = GetParam();
    eng::Ref<eng::SceneObject> intro;
    build([&] {
        intro = animatedEntry("Intro", c.clipSeconds, c.speed);
        map->listStartAnimation = {intro};
    });
    EXPECT_NEAR(framesActive(intro), framesFor(c.shownSeconds), 1);
    EXPECT_FALSE(controller->isStarted) << "no countdown while the entry plays";
    // One more frame separates the end of the last entry from the start of the countdown, so
    // isStarted is checked on both sides of this step.
    engine.step();
    EXPECT_TRUE(controller->isStarted) << "the audio was ready long before";
    EXPECT_TRUE(controller->isReady);
}

INSTANTIATE_TEST_SUITE_P(Table, StartAnimTimedEntryTest,
                         ::testing::Values(TimedEntryCase{"NormalSpeed", 1.0, 1.0f, 1.0},
                                           TimedEntryCase{"DoubleSpeedHalfTheTime", 1.0, 2.0f, 0.5},
                                           TimedEntryCase{"HalfSpeedTwiceTheTime", 0.5, 0.5f, 1.0}),
                         [](const auto& info) { return std::string(info.param.name); });

// An entry with no usable duration: a zero clip length, a speed of zero or below, or no animator.
// Each must be logged once and passed over, or the sequence would wait on it forever.
struct UntimedEntryCase {
    const char* name;
    double clipSeconds; // < 0: no animator at all
    float speed;
    const char* logLine;
};

class StartAnimUntimedEntryTest : public StartAnimTest, public ::testing::WithParamInterface<UntimedEntryCase> {};

TEST_P(StartAnimUntimedEntryTest, AnEntryThatCannotBeTimedEndsAtOnceAndTheNextOnePlays) {
    const UntimedEntryCase& c = GetParam();
    eng::Ref<eng::SceneObject> bad, next;
    build([&] {
        bad = c.clipSeconds < 0 ? plainEntry("Bad") : animatedEntry("Bad", c.clipSeconds, c.speed);
        next = animatedEntry("Next", 0.5, 1.0f);
        map->listStartAnimation = {bad, next};
    });
    EXPECT_NEAR(framesActive(next, 3), framesFor(0.5), 1) << "the sequence goes on at once";
    EXPECT_EQ(logLines(c.logLine).size(), 1u);
    EXPECT_FALSE(active(bad));
    engine.step();
    EXPECT_TRUE(controller->isStarted);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StartAnimUntimedEntryTest,
    ::testing::Values(UntimedEntryCase{"NoClip", 0, 1.0f, "cannot be timed"},
                      UntimedEntryCase{"StillState", 1.0, 0.0f, "cannot be timed"},
                      UntimedEntryCase{"BackwardsState", 1.0, -1.0f, "cannot be timed"},
                      UntimedEntryCase{"NoPlayer", -1, 0, "Co animation null hoac khong hop le"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartAnimTest, TheStartMusicPlaysOverTheSequenceAndStopsWhenItEnds) {
    const auto startMusic = eng::AudioClip::withLength("startMusic", 60);
    // The menu's music plays as the battle loads; the start music fades in over it.
    audio->PlayBGMusic(eng::AudioClip::withLength("menuMusic", 60), false);
    eng::Ref<eng::SceneObject> intro;
    build([&] {
        intro = animatedEntry("Intro", 1.0, 1.0f);
        map->listStartAnimation = {intro};
        map->backgroundMusicStart = startMusic;
    });
    // 0.8 s falls inside the 1.0 s entry; the 0.5 s stepped below brings the total to 1.3 s, past
    // its end.
    engine.stepFor(0.8);
    EXPECT_EQ(bgm->clip(), startMusic);
    EXPECT_TRUE(bgm->isPlaying());
    EXPECT_TRUE(skipShown());
    EXPECT_FALSE(hudShown()) << "the animation layer is up";
    engine.stepFor(0.5);
    EXPECT_FALSE(bgm->isPlaying());
}

TEST_F(StartAnimTest, AnEmptyListCountsDownAsSoonAsTheAudioIsReadyWithoutTheStartMusic) {
    const auto startMusic = eng::AudioClip::withLength("startMusic", 60);
    build([&] { map->backgroundMusicStart = startMusic; });
    ASSERT_TRUE(stepUntil([&] { return music->CanStartGame(); }, 60));
    EXPECT_TRUE(controller->isStarted) << "in the frame the audio became ready";
    EXPECT_NE(bgm->clip(), startMusic);
    EXPECT_FALSE(skipShown());
}

TEST_F(StartAnimTest, SkippingTwiceStopsTheSequenceAndStartsPlayOnce) {
    eng::Ref<eng::SceneObject> intro, outro;
    build([&] {
        intro = animatedEntry("Intro", 5.0, 1.0f);
        outro = animatedEntry("Outro", 5.0, 1.0f);
        map->listStartAnimation = {intro, outro};
    });
    engine.stepFor(1.0);
    ASSERT_TRUE(active(intro));
    controller->SkipAnimation();
    EXPECT_FALSE(active(intro));
    EXPECT_FALSE(skipShown());
    EXPECT_TRUE(hudShown()) << "back to the HUD";
    EXPECT_TRUE(controller->isStarted);
    engine.stepFor(0.5);
    controller->SkipAnimation();
    // The half second stepped before the second skip belongs to the same countdown, so it is added
    // back. A restarted countdown would make the sum about 0.5 s too long.
    const int played = framesFor(0.5) + framesUntilPlaying();
    EXPECT_NEAR(played, countdownFrames(), 2) << "the countdown of the first skip, never restarted";
    // By now well over 7 s have been stepped, past the 5 s intro, so a sequence still running
    // underneath would show the outro here.
    engine.stepFor(6.0);
    EXPECT_FALSE(active(outro)) << "the rest of the sequence never plays";
}

} // namespace
