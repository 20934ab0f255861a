#include "app/Autoplay.h"

#include "battle/BattleSceneFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace {

// Song clock of the frames where each finger's touch began and ended.
struct Touches {
    std::map<int, float> began, ended;
    std::map<int, int> beganFrame, endedFrame;
};

class AutoplayTest : public test::BattleSceneFixture, public ::testing::WithParamInterface<double> {
protected:
    static constexpr float kShortStart = 1.0f;
    static constexpr int kShortLane = 1;
    static constexpr float kLongStart = 2.0f;
    static constexpr float kLongLength = 0.6f;
    static constexpr int kLongLane = 2;

    // Steps the battle of a short note, an opponent note and a long note until the long note
    // has been released; `completedFrame` is the frame the long note was first complete on.
    Touches play(double offset, int& completedFrame) {
        buildBattle(test::chartOf({{test::noteRow(kShortStart, kShortLane, true)},
                                   {test::noteRow(1.5f, 0, false)},
                                   {test::noteRow(kLongStart, kLongLane, true, kLongLength)}}));
        app::Autoplay autoplay(engine, offset);
        Touches seen;
        int frame = 0;
        completedFrame = -1;
        stepUntil([&] {
            ++frame;
            for (const eng::Touch& t : engine.input().touches()) {
                if (t.phase == eng::TouchPhase::Began && !seen.began.count(t.fingerId)) {
                    seen.began[t.fingerId] = songTime();
                    seen.beganFrame[t.fingerId] = frame;
                }
                if (t.phase == eng::TouchPhase::Ended) seen.endedFrame[t.fingerId] = frame;
            }
            if (const tap::BoxBase* box = note(3); box && box->isEnded && completedFrame < 0) completedFrame = frame;
            return seen.endedFrame.count(kLongLane) > 0;
        });
        EXPECT_EQ(autoplay.touches(), 2) << "the opponent's note is never touched";
        return seen;
    }
};

// A touch begins on the first frame whose song clock is at or past the due time plus the offset.
TEST_P(AutoplayTest, TouchesOnTheFirstFrameAtTheDueTime) {
    const double offset = GetParam();
    const float step = static_cast<float>(engine.config().frameDt);
    int completed = 0;
    const Touches seen = play(offset, completed);
    ASSERT_EQ(seen.began.size(), 2u) << "one finger per lane";
    for (const auto& [lane, start] : {std::pair{kShortLane, kShortStart}, std::pair{kLongLane, kLongStart}}) {
        ASSERT_TRUE(seen.began.count(lane)) << lane;
        const float due = dueTime(start) + static_cast<float>(offset);
        EXPECT_GE(seen.began.at(lane), due - 1e-4f) << lane;
        EXPECT_LT(seen.began.at(lane) - step, due - 1e-4f) << lane;
    }
    EXPECT_EQ(seen.endedFrame.at(kShortLane), seen.beganFrame.at(kShortLane) + 1) << "a short note: the next frame";
    ASSERT_GT(completed, 0);
    EXPECT_EQ(seen.endedFrame.at(kLongLane), completed + 1) << "a long note: one frame after it completes";
}

INSTANTIATE_TEST_SUITE_P(Offsets, AutoplayTest, ::testing::Values(0.0, 0.08, -0.03));

} // namespace
