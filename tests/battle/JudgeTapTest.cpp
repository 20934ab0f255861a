#include "JudgeFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tap::BoxBase;
using tap::GameController;

class JudgeTapTest : public test::JudgeFixture {
protected:
    ~JudgeTapTest() override { GameController::notDie = false; }

    // The pixel at world (x, y).
    eng::Vec2 pixelAt(float x, float y) const { return camera->worldToScreen({x, y, 0}); }
    // The lane press animation of `lane` has moved its press down.
    bool lanePressed(int lane) const {
        return object("TapLine/Press" + std::to_string(lane)).localPosition().y < 0;
    }
};

// A tap that finds no note costs health, breaks the combo and sounds the miss; the next hit
// brings the voices back.
TEST_F(JudgeTapTest, WrongTapIsPunishedAndAHitRestoresTheVoices) {
    playBattle(test::chartOf({{test::noteRow(2.0f, 1, true)}}), {.voices = true});
    std::vector<BoxBase*> misses, touches;
    controller->onMissOrWrongTapBox.connect([&](BoxBase* box) { misses.push_back(box); });
    controller->onTouchBox.connect([&](BoxBase* box) { touches.push_back(box); });
    controller->perfectCombo = 4;

    tapAt(1.0f, 3);
    EXPECT_EQ(controller->missCount, 1);
    EXPECT_EQ(controller->perfectCombo, 0);
    EXPECT_EQ(health->health, kStartHealth - 2);
    EXPECT_EQ(misses, std::vector<BoxBase*>{nullptr});
    EXPECT_EQ(haptics->pulses(), std::vector<std::string>{"heavy"});
    EXPECT_FLOAT_EQ(player->voiceSource->volume(), 0);
    EXPECT_EQ(missSoundsPlaying(), 1);
    engine.step(4);
    EXPECT_TRUE(lanePressed(3));

    haptics->clear();
    tapAt(dueTime(2.0f), 1);
    ASSERT_NE(note(1), nullptr);
    EXPECT_EQ(touches, std::vector<BoxBase*>{note(1)});
    EXPECT_EQ(haptics->pulses(), std::vector<std::string>{"medium"});
    EXPECT_FLOAT_EQ(player->voiceSource->volume(), 1);
    EXPECT_FLOAT_EQ(controller->timeSinceFocus, 0);
    EXPECT_EQ(controller->missCount, 1);
    EXPECT_EQ(misses.size(), 1u);
}

struct HealthOutCase {
    bool notDie;
    int health;  // after the wrong tap
    tap::GameState state;
};

class JudgeHealthOut : public JudgeTapTest, public testing::WithParamInterface<HealthOutCase> {};

// A wrong tap that takes the last health reaches the battle's game-over entry point, unless misses
// cost nothing (debug console "kc"); the miss is counted either way.
TEST_P(JudgeHealthOut, LastHealthLost) {
    const HealthOutCase c = GetParam();
    playBattle(test::chartOf({{test::noteRow(3.0f, 1, true)}}));
    GameController::notDie = c.notDie;
    health->health = 2;
    tapAt(1.0f, 0);
    EXPECT_EQ(controller->missCount, 1);
    EXPECT_EQ(health->health, c.health);
    EXPECT_EQ(controller->gameState, c.state);
    EXPECT_EQ(logLines("PreGameOver").size(), c.notDie ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Misses, JudgeHealthOut,
                         testing::Values(HealthOutCase{false, 0, tap::GameState::GAME_OVER},
                                         HealthOutCase{true, 2, tap::GameState::PLAYING}),
                         [](const testing::TestParamInfo<HealthOutCase>& info) {
                             return std::string(info.param.notDie ? "CostNothing" : "CostHealth");
                         });

// Two notes of one lane within reach: the tap hits the lower one only.
TEST_F(JudgeTapTest, TwoNotesInOneLaneTheLowerIsHit) {
    playBattle(test::chartOf({{test::noteRow(1.0f, 1, true)}, {test::noteRow(1.05f, 1, true)}}));
    tapAt(dueTime(1.0f) + 0.01f, 1);
    ASSERT_NE(note(1), nullptr);
    ASSERT_NE(note(2), nullptr);
    EXPECT_TRUE(note(1)->isTouched);
    EXPECT_FALSE(note(2)->isTouched);
    EXPECT_EQ(controller->perfectCount, 1);
}

struct FingersCase {
    std::vector<int> lanes;  // one finger per entry, put down in this order in one frame
    int hits;
    int misses;
};

class JudgeFingers : public JudgeTapTest, public testing::WithParamInterface<FingersCase> {};

// Touches of one frame are judged in the order their fingers went down: a touch that finds no
// note is a wrong tap only when no earlier touch of the frame hit one. A chord needs a finger
// per lane.
TEST_P(JudgeFingers, SameFrame) {
    const FingersCase c = GetParam();
    playBattle(test::chartOf({{test::noteRow(1.0f, 1, true), test::noteRow(1.0f, 2, true)}}));
    stepToJustBefore(dueTime(1.0f));
    for (std::size_t finger = 0; finger < c.lanes.size(); ++finger)
        tapLane(c.lanes[finger], static_cast<int>(finger));
    engine.step();
    EXPECT_EQ(controller->perfectCount, c.hits);
    EXPECT_EQ(controller->missCount, c.misses);
}

INSTANTIATE_TEST_SUITE_P(Chords, JudgeFingers,
                         testing::Values(FingersCase{{1}, 1, 0}, FingersCase{{1, 2}, 2, 0},
                                         FingersCase{{1, 3}, 1, 0}, FingersCase{{3, 1}, 1, 1}),
                         [](const testing::TestParamInfo<FingersCase>& info) {
                             std::string name = "Lanes";
                             for (int lane : info.param.lanes) name += std::to_string(lane);
                             return name;
                         });

// How far across from a note on the line a tap still hits it: 0.79 by the strict pass, 1.09 by
// the fallback; farther, it is a wrong tap in the nearest lane (here the next one, 1.2 across).
struct AcrossCase {
    float across;
    bool hit;
};

class JudgeAcross : public JudgeTapTest, public testing::WithParamInterface<AcrossCase> {};

TEST_P(JudgeAcross, ReachAcrossTheLane) {
    const AcrossCase c = GetParam();
    playBattle(test::chartOf({{test::noteRow(1.0f, 1, true)}}));
    stepToJustBefore(dueTime(1.0f));
    engine.input().tap(pixelAt(kLaneX[1] + c.across, kTapLineY));
    engine.step();
    ASSERT_NE(note(1), nullptr);
    EXPECT_EQ(note(1)->isTouched, c.hit);
    EXPECT_EQ(controller->missCount, c.hit ? 0 : 1);
    engine.step(4);
    EXPECT_EQ(lanePressed(2), !c.hit);
}

INSTANTIATE_TEST_SUITE_P(Widths, JudgeAcross,
                         testing::Values(AcrossCase{0.7f, true}, AcrossCase{1.0f, true}, AcrossCase{1.15f, false}),
                         [](const testing::TestParamInfo<AcrossCase>& info) {
                             return "Across" + std::to_string(static_cast<int>(info.param.across * 100));
                         });

// The upper half of the screen (world y above 0) neither hits a note nor counts as a wrong tap.
TEST_F(JudgeTapTest, UpperHalfTouchDoesNothing) {
    playBattle(test::chartOf({{test::noteRow(1.0f, 1, true)}}));
    stepToJustBefore(dueTime(1.0f));
    engine.input().tap(pixelAt(kLaneX[1], 2.0f), 0);
    engine.input().tap(pixelAt(kLaneX[3], 2.0f), 1);
    engine.step(2);
    ASSERT_NE(note(1), nullptr);
    EXPECT_FALSE(note(1)->isTouched);
    EXPECT_EQ(ratingsCounted(), 0);
    EXPECT_EQ(controller->missCount, 0);
    EXPECT_EQ(health->health, kStartHealth);
    EXPECT_TRUE(haptics->pulses().empty());
}

// Without touch input the left mouse button plays: a click hits or is a wrong tap, a press holds
// a long note to its end.
TEST_F(JudgeTapTest, MousePass) {
    playBattle(test::chartOf({{test::noteRow(1.0f, 0, true)}, {test::noteRow(2.0f, 2, true, 0.5f)}}));
    engine.input().setTouchSupported(false);
    eng::Mouse& mouse = engine.input().mouse();
    const auto click = [&](float t, int lane) {
        stepToJustBefore(t);
        mouse.buttonDown(eng::MouseButton::Left, lanePixel(lane));
        mouse.buttonUp(eng::MouseButton::Left, lanePixel(lane));
        engine.step(2);
    };

    click(0.8f, 3);
    EXPECT_EQ(controller->missCount, 1);
    click(dueTime(1.0f), 0);
    EXPECT_EQ(controller->perfectCount, 1);
    EXPECT_EQ(controller->score, 3 + 2);

    stepToJustBefore(dueTime(2.0f));
    mouse.buttonDown(eng::MouseButton::Left, lanePixel(2));
    ASSERT_TRUE(stepUntil([&] { return note(2) && note(2)->isEnded; }, 400));
    EXPECT_NEAR(songTime(), dueTime(2.0f) + 0.5f, 2 * kFrame);
    // Held 4 units, a second PERFECT in a row: ceil(4 / 1.6) + (2 + 2) + 1.
    EXPECT_EQ(controller->score, 5 + 3 + 4 + 1);
    mouse.buttonUp(eng::MouseButton::Left, lanePixel(2));
    engine.step();
    EXPECT_TRUE(controller->listHoldingBox.empty());
    EXPECT_EQ(controller->missCount, 1);
}

} // namespace
