/*
 * Follows a battle from its set-up to the first notes landing and checks when each stage begins.
 * The countdown comes first, then the scroll, and the music starts when the scroll clock reaches
 * the travel time, so that notes and song meet at the tap line. A start also depends on two flags,
 * the controller's isReady and the audio's CanStartGame, which may become true in either order.
 * The mode given to startGame matters too: 1 is a fresh start that needs both flags, 2 does
 * without the audio and 0 is a revive.
 */
#include "BattleSceneFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace {

using tap::GameState;

constexpr double kDt = 1.0 / 60;

class GameControllerStartTest : public test::BattleSceneFixture {
protected:
    std::uint64_t frame() { return engine.time().frameCount(); }

    // Steps one frame at a time until `done`; the frame it first held on (0 when it never did).
    std::uint64_t frameWhen(const std::function<bool()>& done, int maxFrames = 900) {
        // Steps before it tests, so a condition that already holds is reported one frame later.
        // The default limit of 900 frames is 15 s.
        for (int i = 0; i < maxFrames; ++i) {
            engine.step();
            if (done()) return frame();
        }
        return 0;
    }

    bool countdownShown() { return !logLines("GameUI: countdown").empty(); }
};

// v = 8 + speed offset, the fall from lane 0 (y 6) to the tap line (y -2.9) is 8.9.
struct StartCase {
    const char* name;
    float speedOffset;
    double travel;      // 8.9 / v
    double scrollAfter; // after the countdown starts: |3 - travel|
    double musicAfter;  // 3, or 2 * travel - 3 beyond 3 s
};

class GameControllerStartTimingTest : public GameControllerStartTest,
                                      public ::testing::WithParamInterface<StartCase> {};

TEST_P(GameControllerStartTimingTest, AFreshStartScrollsAndPlaysAfterTheCountdownByTheTravelTime) {
    const StartCase& c = GetParam();
    buildBattle(test::chartOf({{test::noteRow(0, 0, true)}}, 120, c.speedOffset));
    const std::uint64_t countdown = frameWhen([&] { return countdownShown(); });
    ASSERT_NE(countdown, 0u);
    EXPECT_NEAR(controller->timeMoving, c.travel, 1e-4);
    EXPECT_EQ(controller->gameState, GameState::PREPARING) << "counting down";
    EXPECT_TRUE(controller->isStarted);

    const std::uint64_t scroll = frameWhen([&] { return controller->timeScroll > 0; });
    // The search goes on from the frame where the scroll was found, so the music can only be found
    // on a later frame than the scroll.
    const std::uint64_t music = frameWhen([&] { return musicPlaying(); });
    ASSERT_NE(scroll, 0u);
    ASSERT_NE(music, 0u);
    EXPECT_NEAR(static_cast<double>(scroll - countdown) * kDt, c.scrollAfter, 2 * kDt);
    EXPECT_NEAR(static_cast<double>(music - countdown) * kDt, c.musicAfter, 2 * kDt);
    EXPECT_EQ(controller->gameState, GameState::PLAYING);
    EXPECT_NEAR(controller->timeScroll, c.travel, kDt)
        << "the music starts as the scroll clock reaches the travel time";
    // On the frame the music starts the song may still be at 0; two more steps show that it really
    // moves.
    engine.step(2);
    EXPECT_GT(songTime(), 0.0f);
}

TEST_P(GameControllerStartTimingTest, ANoteReachesTheTapLineOnTheFirstSongFrameAtItsChartTimePlusTheOffsets) {
    const StartCase& c = GetParam();
    // The second note is not a player note, so the timing is checked for both kinds.
    buildBattle(test::chartOf({{test::noteRow(0, 0, true)}, {test::noteRow(1.5f, 2, false)}}, 120, c.speedOffset));
    for (const auto& [id, start] : {std::pair{1, 0.0f}, std::pair{2, 1.5f}}) {
        SCOPED_TRACE("chart time " + std::to_string(start));
        const float at = songTimeAtLine(id);
        const float due = dueTime(start);
        EXPECT_GE(at, due - 1e-4f) << "not before its due time";
        EXPECT_LT(at, due + static_cast<float>(kDt)) << "on the first frame at or after it";
    }
}

// At speed 8 the travel is 8.9 / 8 = 1.1125 s; the scroll starts at 3 - 1.1125 = 1.8875 s and the
// music at 3 s. At speed 2.5 the travel is 3.56 s, longer than the countdown, so the scroll starts
// at 0.56 s and the music at 0.56 + 3.56 = 4.12 s.
INSTANTIATE_TEST_SUITE_P(Travel, GameControllerStartTimingTest,
                         ::testing::Values(StartCase{"Speed8", 0, 1.1125, 1.8875, 3.0},
                                           StartCase{"Speed2point5", -5.5f, 3.56, 0.56, 4.12}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameControllerStartTest, StartsOnlyOnceTheSetUpAndTheAudioAreBothReady) {
    buildBattle(test::chartOf({{test::noteRow(0, 0, true)}}));
    // Exactly one step: the set-up is done but the audio is not there yet. No further step
    // follows, so the calls below all run in that gap.
    engine.step();
    ASSERT_TRUE(controller->isReady) << "the set-up ran at the start";
    ASSERT_FALSE(music->CanStartGame()) << "the audio arrives a frame later";
    controller->startGame(1);
    EXPECT_FALSE(controller->isStarted) << "no audio yet";
    controller->isReady = false;
    controller->startGame(2);
    EXPECT_FALSE(controller->isStarted) << "mode 2 skips only the audio check";
    controller->isReady = true;
    controller->startGame(2);
    EXPECT_TRUE(controller->isStarted);
}

TEST_F(GameControllerStartTest, TheAudioArrivingBeforeTheSetUpIsDoneWaitsForTheNextStart) {
    buildBattle(test::chartOf({{test::noteRow(0, 0, true)}}));
    engine.step();
    // Withdrawn by hand to get the opposite order, with the audio ready first. Its request for a
    // start is then turned down without a countdown, and the battle begins only with the explicit
    // call below.
    controller->isReady = false;
    engine.step(2);
    ASSERT_TRUE(music->CanStartGame()) << "the audio arrived and asked for a start";
    EXPECT_FALSE(controller->isStarted);
    EXPECT_TRUE(logLines("GameUI: countdown").empty());

    controller->isReady = true;
    controller->startGame(1);
    EXPECT_TRUE(controller->isStarted);
    EXPECT_TRUE(stepUntilMusic());
}

TEST_F(GameControllerStartTest, OnlyAFreshStartTurnsNoteGenerationOn) {
    buildBattle(test::chartOf({{test::noteRow(0, 0, true)}}));
    // Three frames are enough for the audio to arrive, so the fresh start further down is not
    // refused for lack of it.
    engine.step(3);
    // Switched off by hand so that each call's effect on the flag can be seen.
    music->SetCanGenerateNextNote(false);
    controller->startGame(0);
    EXPECT_FALSE(music->CanGenerateNextNote()) << "a revive leaves it alone";
    controller->startGame(1);
    EXPECT_TRUE(music->CanGenerateNextNote());
}

} // namespace
