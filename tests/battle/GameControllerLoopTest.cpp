/*
 * Steps a small battle frame by frame and checks what the controller does at the edges of its
 * update: the frame that ends the song, the layout under the test switch, the development keys and
 * the report of the start. Switches and services are set before buildBattle, so the battle already
 * sees them on its first frame. After that the engine is stepped and the results are read from the
 * controller, the level or the recorder.
 */
#include "BattleSceneFixture.h"

#include "engine/Key.h"
#include "platform/AnalyticsRecorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using tap::GameController;
using tap::GameState;

constexpr float kDt = 1.0f / 60;

class GameControllerLoopTest : public test::BattleSceneFixture {
protected:
    // The switch is static and would carry over into the next test. Clearing it in the destructor
    // also covers a test that an ASSERT ends early.
    ~GameControllerLoopTest() override { GameController::debugKeys = false; }

    // Adds up all five verdicts, so 0 means the touch had no effect at all. Checking perfectCount
    // alone would not notice a tap counted as bad or missed.
    int judged() const {
        return controller->perfectCount + controller->goodCount + controller->coolCount + controller->badCount +
               controller->missCount;
    }
};

// Frames between the touch and the end of the song: 0 is the frame the song ends on.
class GameControllerSongEndTest : public GameControllerLoopTest, public ::testing::WithParamInterface<int> {};

TEST_P(GameControllerSongEndTest, TheFrameThatEndsTheSongJudgesNoTouch) {
    const int framesBeforeEnd = GetParam();
    // The end (length - 2 frames - 0.1 s) falls between two frames; the note is due right then.
    const float length = 4.01f;
    // 4.01 - 0.0333 - 0.1 = 3.8767 s, which is 232.6 frames: frame 232 still plays and frame 233
    // ends the song.
    const float end = length - 2 * kDt - 0.1f;
    // Taking dueTime(0) off the chart time cancels the offsets that dueTime adds, so the note
    // falls due at the end itself.
    buildBattle(test::chartOf({{test::noteRow(end - dueTime(0), 0, true)}}), {.songSeconds = length});
    // Stops so that the step with the tap is the ending frame (parameter 0) or the one before it
    // (parameter 1). For 0 it stops at frame 232, as 232 + 1 is past 232.6; for 1 it stops at
    // frame 231, as 231 + 2 is.
    ASSERT_TRUE(stepUntil([&] { return songTime() + static_cast<float>(framesBeforeEnd + 1) * kDt >= end; }));
    ASSERT_EQ(controller->gameState, GameState::PLAYING);
    tapLane(0);
    engine.step();
    if (framesBeforeEnd == 0) {
        EXPECT_EQ(controller->gameState, GameState::PRE_GAME_OVER);
        EXPECT_EQ(judged(), 0) << "neither a hit nor a wrong tap";
        EXPECT_FALSE(note(1)->isTouched);
    } else {
        EXPECT_EQ(controller->gameState, GameState::PLAYING);
        // One frame earlier the same tap is a perfect hit, which shows that the zero above comes
        // from the song ending and not from bad timing.
        EXPECT_EQ(controller->perfectCount, 1);
        engine.step();
        EXPECT_EQ(controller->gameState, GameState::PRE_GAME_OVER);
    }
    EXPECT_FALSE(musicPlaying());
}

INSTANTIATE_TEST_SUITE_P(Frames, GameControllerSongEndTest, ::testing::Values(0, 1));

// Whether the test switch is on.
class GameControllerTestModeTest : public GameControllerLoopTest, public ::testing::WithParamInterface<bool> {};

TEST_P(GameControllerTestModeTest, TheTestSwitchMovesTheBottomMarkerUpAndKeepsItsSides) {
    tap::GameConstants::isTestMode = GetParam();
    // The sides are given values other than zero, since a move that reset x and z to 0 would
    // otherwise go unnoticed.
    buildBattle(test::chartOf({}), {}, [&] { object("Bottom").setLocalPosition({0.3f, kBottomY, 0.2f}); });
    engine.step();
    const eng::Vec3 bottom = object("Bottom").localPosition();
    EXPECT_EQ(bottom.y, GetParam() ? -2.85f : kBottomY);
    EXPECT_EQ(bottom.x, 0.3f);
    EXPECT_EQ(bottom.z, 0.2f);
}

INSTANTIATE_TEST_SUITE_P(Switch, GameControllerTestModeTest, ::testing::Bool());

struct KeyCase {
    const char* name;
    eng::Key key;
    bool debugKeys;
    GameState state;
    bool opNotesLikePlayer;
    bool swapped;
};

class GameControllerDebugKeyTest : public GameControllerLoopTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(GameControllerDebugKeyTest, DevelopmentKeysWorkOnlyWhenAskedFor) {
    const KeyCase& c = GetParam();
    GameController::debugKeys = c.debugKeys;
    buildBattle(test::chartOf({}));
    ASSERT_TRUE(stepUntilMusic());
    // The key is down for one frame only, and the state is read a frame after its release, so the
    // effect has to outlast the press.
    engine.input().keys().keyDown(c.key);
    engine.step();
    engine.input().keys().keyUp(c.key);
    engine.step();
    EXPECT_EQ(controller->gameState, c.state);
    EXPECT_EQ(controller->IsOpNoteSameWithPlayer(), c.opNotesLikePlayer);
    EXPECT_EQ(level->isSwapCharacter, c.swapped);
}

using S = GameState;
using K = eng::Key;
// The same four keys run with the switch off and then on. The "Off" rows expect what an untouched
// battle shows: PLAYING and both flags false.
INSTANTIATE_TEST_SUITE_P(Keys, GameControllerDebugKeyTest,
                         ::testing::Values(KeyCase{"PauseOff", K::P, false, S::PLAYING, false, false},
                                           KeyCase{"EndOff", K::E, false, S::PLAYING, false, false},
                                           KeyCase{"NoteLookOff", K::D, false, S::PLAYING, false, false},
                                           KeyCase{"SwapOff", K::S, false, S::PLAYING, false, false},
                                           KeyCase{"Pause", K::P, true, S::PAUSE, false, false},
                                           KeyCase{"End", K::E, true, S::PRE_GAME_OVER, false, false},
                                           KeyCase{"NoteLook", K::D, true, S::PLAYING, true, false},
                                           KeyCase{"Swap", K::S, true, S::PLAYING, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameControllerLoopTest, TheStartIsReportedWithTheSongIndex) {
    auto analytics = std::make_shared<platform::AnalyticsRecorder>();
    // The recorder has to be registered before the battle is built and stepped, or the start event
    // would go out without it.
    engine.services().set<platform::Analytics>(analytics);
    buildBattle(test::chartOf({}));
    engine.step();
    ASSERT_FALSE(analytics->lines().empty());
    EXPECT_EQ(analytics->lines().back(), R"({"event":"progression","status":"Start","name":"song_index_1","score":0})");
}

} // namespace
