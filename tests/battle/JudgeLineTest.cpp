#include "JudgeFixture.h"

#include "engine/Content.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using tap::BoxBase;

// A note placed by hand in the note container of a battle that has not begun (the container
// stands at the origin, so local and world heights agree), at note speed 8: judge range 1.
class JudgeLineTest : public test::JudgeFixture {
protected:
    void SetUp() override {
        buildBattle(test::chartOf({}));
        controller->boxSpeed = 8;
        box = engine.content().loadTemplate("test/ShortNote")->instantiate(engine, &object("Notes"))->get<BoxBase>();
    }
    // The note's bottom `d` above the tap line, `size` long, in lane 1.
    BoxBase& place(float d, float size) {
        box->sizeY = size;
        box->object().setLocalPosition({kLaneX[1], kTapLineY + d, 0});
        return *box;
    }
    eng::Vec3 across(float dx) const { return {kLaneX[1] + dx, 0, 0}; }

    BoxBase* box = nullptr;
};

struct FindCase {
    const char* name;
    float d, size, across;
    bool touched, opponent;
    bool longPool, isHolding;
    bool onLine, nearLine, passed;
};

class JudgeFind : public JudgeLineTest, public testing::WithParamInterface<FindCase> {};

// The strict window reaches 0.8 above the note's bottom and down its hit area (the larger of 0.8
// and its length), 0.79 across; the fallback 1.5 ranges above and the larger of that and the
// length below, 1.09 across; a note has passed when the line is above its whole hit area.
TEST_P(JudgeFind, Windows) {
    const FindCase c = GetParam();
    BoxBase& note = place(c.d, c.size);
    note.isTouched = c.touched;
    note.isOpponent = c.opponent;
    EXPECT_EQ(controller->IsBoxOnTouchLine(across(c.across), note, c.longPool, c.isHolding), c.onLine);
    EXPECT_EQ(controller->IsBoxNearTouchLine(across(c.across), note, c.longPool, false), c.nearLine);
    EXPECT_EQ(controller->IsBoxPassedTouchLine(across(c.across), note), c.passed);
}

INSTANTIATE_TEST_SUITE_P(
    Notes, JudgeFind,
    testing::Values(
        FindCase{"OnTheLine", 0, 1.6f, 0, false, false, false, false, true, true, false},
        FindCase{"StrictEarlyEdge", 0.79f, 1.6f, 0, false, false, false, false, true, true, false},
        FindCase{"FallbackEarly", 0.85f, 1.6f, 0, false, false, false, false, false, true, false},
        FindCase{"BeyondFallbackEarly", 1.55f, 1.6f, 0, false, false, false, false, false, false, false},
        // The strict window's late side is the note's length (1.6), not only 0.8.
        FindCase{"StrictLateByLength", -1.2f, 1.6f, 0, false, false, false, false, true, true, false},
        FindCase{"PassedShort", -1.65f, 1.6f, 0, false, false, false, false, false, false, true},
        FindCase{"StrictAcrossEdge", 0, 1.6f, 0.78f, false, false, false, false, true, true, false},
        FindCase{"FallbackAcross", 0, 1.6f, 1.0f, false, false, false, false, false, true, false},
        FindCase{"BeyondAcross", 0, 1.6f, 1.1f, false, false, false, false, false, false, false},
        FindCase{"Opponent", 0, 1.6f, 0, false, true, false, false, false, false, false},
        FindCase{"TouchedShort", 0, 1.6f, 0, true, false, false, true, false, false, false},
        FindCase{"LongDownItsLength", -3.9f, 4.0f, 0, false, false, true, false, true, true, false},
        FindCase{"LongPassed", -4.1f, 4.0f, 0, false, false, true, false, false, false, true},
        FindCase{"HeldLongKeepsMatching", -2.0f, 4.0f, 0, true, false, true, true, true, false, false},
        FindCase{"TouchedLongNotHeld", -2.0f, 4.0f, 0, true, false, true, false, false, false, false}),
    [](const testing::TestParamInfo<FindCase>& info) { return std::string(info.param.name); });

struct MarkerCase {
    float y;  // world y of the note's bottom
    float size;
    bool enterTop, enterBottom, exitBottom, perfect, touchLine, overLineByHalf;
};

class JudgeMarkers : public JudgeLineTest, public testing::WithParamInterface<MarkerCase> {};

// Top marker 5.5, tap line -2.9, bottom marker -6.5.
TEST_P(JudgeMarkers, LineTests) {
    const MarkerCase c = GetParam();
    BoxBase& note = place(c.y - kTapLineY, c.size);
    EXPECT_EQ(controller->isTriggerEnterTop(note), c.enterTop);
    EXPECT_EQ(controller->isTriggerEnterBottom1(note), c.enterBottom);
    EXPECT_EQ(controller->isTriggerExitBottom1(note), c.exitBottom);
    EXPECT_EQ(controller->IsBoxTouchLine(note), c.touchLine);
    EXPECT_EQ(controller->IsBoxOverLine(note, 0.5f), c.overLineByHalf);
    EXPECT_EQ(controller->isTriggerPerfect(note), c.perfect);
}

INSTANTIATE_TEST_SUITE_P(Heights, JudgeMarkers,
                         testing::Values(MarkerCase{6.0f, 1.6f, false, false, false, false, false, false},
                                         MarkerCase{5.5f, 1.6f, true, false, false, false, false, false},
                                         MarkerCase{-1.5f, 1.6f, true, false, false, false, true, false},
                                         MarkerCase{-2.9f, 1.6f, true, false, false, true, true, false},
                                         MarkerCase{-3.5f, 1.6f, true, false, false, true, true, true},
                                         MarkerCase{-4.5f, 1.6f, true, false, false, true, false, true},
                                         MarkerCase{-6.6f, 1.6f, true, true, false, true, false, true},
                                         MarkerCase{-8.2f, 1.6f, true, true, true, true, false, true},
                                         MarkerCase{-8.2f, 4.0f, true, true, false, true, false, true}));

// A tap goes to the lane whose transform is nearest across, the first of two equally near.
TEST_F(JudgeLineTest, LanePress) {
    EXPECT_EQ(controller->GetLanePress(-5), 0);
    EXPECT_EQ(controller->GetLanePress(0), 1);
    EXPECT_EQ(controller->GetLanePress(0.61f), 2);
    EXPECT_EQ(controller->GetLanePress(5), 3);
    EXPECT_TRUE(tap::GameController::IsPressLine(0));
    EXPECT_FALSE(tap::GameController::IsPressLine(0.01f));
    controller->defaulBoxPos.clear();
    EXPECT_EQ(controller->GetLanePress(0), -1);
}

} // namespace
