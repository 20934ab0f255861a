#include "JudgeFixture.h"

#include "content/NoteMappingData.h"
#include "engine/Content.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class JudgeHoldTest : public test::JudgeFixture {
protected:
    static constexpr float kStart = 1.0f;
    static constexpr int kLane = 2;

    // One long note of `size` units at speed 8, pressed at its due time; the music is playing.
    void pressLongNote(float size) {
        playBattle(test::chartOf({{test::noteRow(kStart, kLane, true, size / 8)}}));
        pressAt(dueTime(kStart), kLane);
        ASSERT_NE(note(1), nullptr);
        ASSERT_TRUE(note(1)->canTouchLong);
    }
    tap::BoxBase& longNote() { return *note(1); }
};

struct HeldCase {
    float size;
    int score;       // ceil(hold / 1.6) + PERFECT bonus 3 + normal difficulty 1
    int healthGain;  // 1 for the hit, then calculateLength(hold) - 1
};

class JudgeHeldToEnd : public JudgeHoldTest, public testing::WithParamInterface<HeldCase> {};

// Held until its top reaches the tap line, a long note completes there, having held its length
// (to within a frame).
TEST_P(JudgeHeldToEnd, CompletesWhenItsTopReachesTheLine) {
    const HeldCase c = GetParam();
    pressLongNote(c.size);
    const float end = dueTime(kStart) + c.size / 8;
    ASSERT_TRUE(stepUntil([&] { return longNote().isEnded; }, 400));
    EXPECT_NEAR(songTime(), end, 2 * kFrame);
    // The last frame's distance: in the frame the top passes the line no pass finds the note any
    // more, and the hold ends as the finger no longer finds it.
    EXPECT_LE(longNote().holdDistance, c.size);
    EXPECT_GT(longNote().holdDistance, c.size - 0.05f);
    EXPECT_EQ(controller->perfectCount, 1);
    EXPECT_EQ(controller->score, c.score);
    EXPECT_EQ(health->health, kStartHealth + c.healthGain);

    // The finger still down finds nothing more to hold and nothing to punish.
    engine.step(20);
    releaseLane(kLane);
    engine.step();
    EXPECT_EQ(controller->score, c.score);
    EXPECT_EQ(controller->missCount, 0);
}

INSTANTIATE_TEST_SUITE_P(Lengths, JudgeHeldToEnd,
                         testing::Values(HeldCase{3.0f, 2 + 4, 1}, HeldCase{4.0f, 3 + 4, 2},
                                         HeldCase{7.0f, 5 + 4, 3}),
                         [](const testing::TestParamInfo<HeldCase>& info) {
                             return "Size" + std::to_string(static_cast<int>(info.param.size));
                         });

class JudgeHoldEndsEarly : public JudgeHoldTest, public testing::WithParamInterface<bool> {};

// Lifting the finger, or sliding it off the lane, completes the hold in that frame with the
// distance held so far; the note is not counted missed later.
TEST_P(JudgeHoldEndsEarly, CompletesWithTheDistanceHeld) {
    const bool slide = GetParam();
    pressLongNote(4.0f);
    stepToJustBefore(dueTime(kStart) + 0.15f);
    if (slide)
        engine.input().fingerMove(0, lanePixel(0));
    else
        releaseLane(kLane);
    engine.step();
    EXPECT_TRUE(longNote().isEnded);
    // About 0.145 s of holding at 8 units per second.
    EXPECT_NEAR(longNote().holdDistance, 1.18f, 0.05f);
    EXPECT_EQ(controller->score, 1 + 3 + 1);
    EXPECT_EQ(health->health, kStartHealth + 1);
    if (slide) releaseLane(0);
    ASSERT_TRUE(stepUntilNotesGone());
    EXPECT_EQ(controller->missCount, 0);
    EXPECT_EQ(controller->score, 5);
}

INSTANTIATE_TEST_SUITE_P(Fingers, JudgeHoldEndsEarly, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "SlidOff" : "Lifted");
                         });

// A long note built from a note-mapping template lives in a tag pool, which the hold query does not
// scan: pressed and held, it completes in the frame after its hit, having held nothing.
TEST_F(JudgeHoldTest, TaggedLongNoteCompletesTheFrameAfterItsHit) {
    eng::Json row = test::noteRow(kStart, kLane, true, 0.5f);
    row["note_tag"] = "fire";
    auto mapping = std::make_shared<tap::NoteMappingData>();
    tap::NoteMappingTemplate entry;
    entry.id = kLane;
    entry.tag = "fire";
    entry.template_ = engine.content().loadTemplate("test/ShortNote");
    entry.templateLong = engine.content().loadTemplate("test/LongNote");
    mapping->listNoteTemplate.push_back(entry);
    playBattle(test::chartOf({{row}}), {}, [&] { map->noteMappingData = mapping; });

    pressAt(dueTime(kStart), kLane);
    ASSERT_EQ(controller->specialBoxPoolHash["fire"].usedCount(), 1u);
    ASSERT_NE(note(1), nullptr);
    EXPECT_TRUE(note(1)->isTouched);
    EXPECT_FALSE(note(1)->isEnded);
    engine.step();
    EXPECT_TRUE(note(1)->isEnded);
    EXPECT_FLOAT_EQ(note(1)->holdDistance, 0);
    EXPECT_EQ(controller->score, 0 + 3 + 1);
}

class JudgeHeldNoteDestroyed : public JudgeHoldTest, public testing::WithParamInterface<bool> {};

// A held note whose object is destroyed is skipped by the hold bookkeeping, with touches and with
// the mouse; a later tap that finds nothing is a wrong tap again.
TEST_P(JudgeHeldNoteDestroyed, IsSkipped) {
    const bool mouse = GetParam();
    playBattle(test::chartOf({{test::noteRow(kStart, kLane, true, 0.5f)}}));
    engine.input().setTouchSupported(!mouse);
    eng::Mouse& pointer = engine.input().mouse();
    stepToJustBefore(dueTime(kStart));
    if (mouse)
        pointer.buttonDown(eng::MouseButton::Left, lanePixel(kLane));
    else
        pressLane(kLane);
    engine.step();
    ASSERT_NE(note(1), nullptr);
    ASSERT_TRUE(note(1)->canTouchLong);
    ASSERT_EQ(controller->listHoldingBox.size(), 1u);

    controller->ResetBoxes(true);
    engine.step(3);
    if (mouse)
        pointer.buttonUp(eng::MouseButton::Left, lanePixel(kLane));
    else
        releaseLane(kLane);
    engine.step(2);
    EXPECT_TRUE(controller->listHoldingBox.empty());

    if (mouse) {
        pointer.buttonDown(eng::MouseButton::Left, lanePixel(0));
        pointer.buttonUp(eng::MouseButton::Left, lanePixel(0));
    } else {
        tapLane(0);
    }
    engine.step(2);
    EXPECT_EQ(controller->missCount, 1);
}

INSTANTIATE_TEST_SUITE_P(Inputs, JudgeHeldNoteDestroyed, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Mouse" : "Touch");
                         });

} // namespace
