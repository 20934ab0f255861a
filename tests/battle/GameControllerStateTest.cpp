/*
 * Checks the controller's state machine. Each table row brings a battle into a state through the
 * calls a real battle uses, applies one operation, and reads the state and the music at once and
 * again five seconds later. An operation that does not fit the current state must leave it as it
 * is. The remaining tests cover the end by lost health, the revive that follows a game over, and
 * the static handles after the controller is destroyed.
 */
#include "BattleSceneFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using tap::GameController;
using tap::GameState;

constexpr float kDt = 1.0f / 60;

class GameControllerStateTest : public test::BattleSceneFixture {
protected:
    void buildOneNote() { buildBattle(test::chartOf({{test::noteRow(0, 0, true)}})); }
};

enum class Op { PauseGame, ResumeGame, PauseTutorial, ResumeTutorial, EndSong, PreGameOver };

void apply(GameController& gc, Op op) {
    switch (op) {
    case Op::PauseGame: gc.PauseGame(); break;
    case Op::ResumeGame: gc.ResumeGame(); break;
    case Op::PauseTutorial: gc.PauseTutorial(); break;
    case Op::ResumeTutorial: gc.ResumeTutorial(); break;
    case Op::EndSong: gc.EndSong(); break;
    case Op::PreGameOver: gc.PreGameOver(); break;
    }
}

struct TransitionCase {
    const char* name;
    GameState from; // reached the way a battle reaches it
    Op op;
    GameState to;
    bool musicPlays;
    // Five seconds outlast the three-second countdown, so a routine that should have been stopped
    // would have changed the state by then. Only the resume from PAUSE is expected to move on,
    // from PREPARING to PLAYING.
    GameState fiveSecondsLater;
};

class GameControllerTransitionTest : public GameControllerStateTest,
                                     public ::testing::WithParamInterface<TransitionCase> {
protected:
    void reach(GameState state) {
        // This has to come before the wait for the music, which would run past the countdown.
        if (state == GameState::PREPARING) {
            ASSERT_TRUE(stepUntil([&] { return controller->isStarted; }));
            return;
        }
        ASSERT_TRUE(stepUntilMusic());
        switch (state) {
        case GameState::PAUSE: controller->PauseGame(); break;
        case GameState::PAUSE_TUTORIAL: controller->PauseTutorial(); break;
        // The names cross over: PreGameOver leads to GAME_OVER, while EndSong leads to
        // PRE_GAME_OVER.
        case GameState::GAME_OVER: controller->PreGameOver(); break;
        case GameState::PRE_GAME_OVER: controller->EndSong(); break;
        // PLAYING needs no call, as the battle is already there once the music runs.
        default: break;
        }
        // A failed ASSERT leaves only this helper and not the test that called it, so the test
        // body still runs on after the failure is recorded.
        ASSERT_EQ(controller->gameState, state);
    }
};

TEST_P(GameControllerTransitionTest, MovesBetweenStatesAsTheTableSays) {
    const TransitionCase& c = GetParam();
    buildOneNote();
    reach(c.from);
    apply(*controller, c.op);
    EXPECT_EQ(controller->gameState, c.to);
    // No frame is stepped before this, so the music has to stop or continue within the call
    // itself. After ResumeGame it is still silent, because the countdown comes first.
    EXPECT_EQ(musicPlaying(), c.musicPlays);
    engine.stepFor(5.0);
    EXPECT_EQ(controller->gameState, c.fiveSecondsLater) << "no routine left behind changes it";
}

using S = GameState;
// The two kinds of pause do not replace or undo each other: PauseGame and ResumeGame leave
// PAUSE_TUTORIAL alone, and PauseTutorial leaves PAUSE alone. After a game over or the end of the
// song, PauseGame has no effect either.
INSTANTIATE_TEST_SUITE_P(
    Table, GameControllerTransitionTest,
    ::testing::Values(
        TransitionCase{"PauseWhilePlaying", S::PLAYING, Op::PauseGame, S::PAUSE, false, S::PAUSE},
        TransitionCase{"PauseInCountdown", S::PREPARING, Op::PauseGame, S::PAUSE, false, S::PAUSE},
        TransitionCase{"PauseInTutorialPause", S::PAUSE_TUTORIAL, Op::PauseGame, S::PAUSE_TUTORIAL, false,
                       S::PAUSE_TUTORIAL},
        TransitionCase{"PauseAfterGameOver", S::GAME_OVER, Op::PauseGame, S::GAME_OVER, false, S::GAME_OVER},
        TransitionCase{"PauseAfterSongEnd", S::PRE_GAME_OVER, Op::PauseGame, S::PRE_GAME_OVER, false, S::PRE_GAME_OVER},
        TransitionCase{"ResumeFromPause", S::PAUSE, Op::ResumeGame, S::PREPARING, false, S::PLAYING},
        TransitionCase{"ResumeInTutorialPause", S::PAUSE_TUTORIAL, Op::ResumeGame, S::PAUSE_TUTORIAL, false,
                       S::PAUSE_TUTORIAL},
        TransitionCase{"TutorialPauseWhilePlaying", S::PLAYING, Op::PauseTutorial, S::PAUSE_TUTORIAL, false,
                       S::PAUSE_TUTORIAL},
        TransitionCase{"TutorialPauseInPause", S::PAUSE, Op::PauseTutorial, S::PAUSE, false, S::PAUSE},
        TransitionCase{"TutorialResume", S::PAUSE_TUTORIAL, Op::ResumeTutorial, S::PLAYING, true, S::PLAYING},
        TransitionCase{"TutorialResumeWhilePlaying", S::PLAYING, Op::ResumeTutorial, S::PLAYING, true, S::PLAYING},
        TransitionCase{"SongEnd", S::PLAYING, Op::EndSong, S::PRE_GAME_OVER, false, S::PRE_GAME_OVER},
        TransitionCase{"HealthOut", S::PLAYING, Op::PreGameOver, S::GAME_OVER, false, S::GAME_OVER}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameControllerStateTest, RunningOutOfHealthEndsTheBattleOnce) {
    buildOneNote();
    ASSERT_TRUE(stepUntilMusic());
    health->Decrease(1000);
    EXPECT_EQ(controller->gameState, GameState::GAME_OVER);
    EXPECT_FALSE(musicPlaying());
    // Two more attempts to end the battle, one through health and one direct. The single log line
    // shows that the ending ran only the first time.
    health->Decrease(1);
    controller->PreGameOver();
    EXPECT_EQ(logLines("PreGameOver").size(), 1u);
}

TEST_F(GameControllerStateTest, AReviveCountsDownAndPlaysOnAsTheNotesAreAlreadyInPlace) {
    buildOneNote();
    ASSERT_TRUE(stepUntilSongTime(2.0f));
    controller->PreGameOver();
    const float songAt = songTime();
    controller->startGame(0);
    const std::uint64_t revived = engine.time().frameCount();
    ASSERT_TRUE(stepUntilPlaying());
    // A normal start waits 3 s less the travel time before it scrolls, then scrolls for the travel
    // time before the music. Here the scroll clock is already past that point, so play resumes
    // after the first wait: 3 - 1.1125 = 1.8875 s at speed 8.
    EXPECT_NEAR(static_cast<float>(engine.time().frameCount() - revived) * kDt, 3.0f - controller->timeMoving, 3 * kDt)
        << "the fresh-start countdown";
    EXPECT_TRUE(musicPlaying()) << "the scroll clock is past the travel time";
    EXPECT_EQ(songTime(), songAt) << "from where it stopped";
}

TEST_F(GameControllerStateTest, TheStaticHandlesReadNoneOnceTheControllerIsGone) {
    buildOneNote();
    engine.step();
    EXPECT_EQ(GameController::THIS.get(), controller.get());
    EXPECT_EQ(tap::IGameController::THIS.get(), controller.get());
    engine.destroy(root);
    // The step gives the engine a frame to complete the removal before the handles are read.
    engine.step();
    // Both handles are checked, since the class and its interface each hold their own and one
    // could be left pointing at the destroyed controller.
    EXPECT_EQ(GameController::THIS.get(), nullptr);
    EXPECT_EQ(tap::IGameController::THIS.get(), nullptr);
}

} // namespace
