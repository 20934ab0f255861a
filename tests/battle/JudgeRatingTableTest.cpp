#include "JudgeFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using tap::RatingState;

// What one touch on a lone note comes to.
enum class Outcome { Perfect, Good, Cool, Bad, WrongTap, PassedLine };

struct JudgeCase {
    float speed;    // note speed, world units per second
    bool longNote;  // a note of 0.5 s at speed 8 (0.25 s at 16): 4 units long
    int offsetMs;   // touch time minus the note's due time; negative is early
    Outcome outcome;
};

std::string caseName(const testing::TestParamInfo<JudgeCase>& info) {
    const JudgeCase& c = info.param;
    const std::string offset = (c.offsetMs < 0 ? "Early" : "Late") + std::to_string(std::abs(c.offsetMs));
    return "Speed" + std::to_string(static_cast<int>(c.speed)) + (c.longNote ? "Long" : "Short") + offset;
}

class JudgeRatingTable : public test::JudgeFixture, public testing::WithParamInterface<JudgeCase> {
protected:
    static constexpr float kStart = 1.0f;
    static constexpr int kLane = 1;
};

// Every touch is a tap: a long note tapped completes in the next frame without a hold. Scores on
// normal difficulty without boosts: a short note (bonus + 1 + 1), a long note held 0 units
// (0 + bonus + 1); bonus PERFECT 3 (a first PERFECT), GOOD 2, COOL 1, BAD 0. Health starts at
// 15: a hit gives 1; a wrong tap or a missed short note costs 2, a missed 4-unit long note 4.
TEST_P(JudgeRatingTable, TouchOffsetFromDueTime) {
    const JudgeCase c = GetParam();
    const float length = c.longNote ? 4.0f / c.speed : 0;
    playBattle(test::chartOf({{test::noteRow(kStart, kLane, true, length)}}, 120, c.speed - 8));
    ASSERT_FLOAT_EQ(controller->boxSpeed, c.speed);
    tapAt(dueTime(kStart) + static_cast<float>(c.offsetMs) / 1000.f, kLane);
    engine.step();
    if (c.outcome == Outcome::PassedLine) {
        ASSERT_TRUE(stepUntilNotesGone());
    }

    switch (c.outcome) {
    case Outcome::WrongTap:
        EXPECT_EQ(ratingsCounted(), 0);
        EXPECT_EQ(controller->missCount, 1);
        EXPECT_EQ(health->health, kStartHealth - 2);
        ASSERT_NE(note(1), nullptr);
        EXPECT_FALSE(note(1)->isTouched);
        EXPECT_FLOAT_EQ(controller->GetAccuracy(), 0);
        return;
    case Outcome::PassedLine:
        // No wrong tap: a note untouched below the line sits in the lane; it is missed at the bottom.
        EXPECT_EQ(ratingsCounted(), 0);
        EXPECT_EQ(controller->missCount, 1);
        EXPECT_EQ(health->health, kStartHealth - (c.longNote ? 4 : 2));
        EXPECT_EQ(logLines("have box miss press ").size(), 1u);
        return;
    default: break;
    }

    const RatingState rating = static_cast<RatingState>(static_cast<int>(c.outcome));
    const int counted[] = {controller->perfectCount, controller->goodCount, controller->coolCount,
                           controller->badCount};
    EXPECT_EQ(counted[static_cast<int>(rating)], 1);
    EXPECT_EQ(ratingsCounted(), 1);
    EXPECT_EQ(controller->missCount, 0);
    EXPECT_EQ(controller->perfectCombo, rating == RatingState::PERFECT ? 1 : 0);
    const int bonuses[] = {3, 2, 1, 0};
    const int bonus = bonuses[static_cast<int>(rating)];
    EXPECT_EQ(controller->score, c.longNote ? bonus + 1 : bonus + 2);
    EXPECT_EQ(health->health, kStartHealth + 1);
    ASSERT_NE(note(1), nullptr);
    EXPECT_TRUE(note(1)->isEnded);
    const float accuracies[] = {100, 75, 50, 25};
    EXPECT_FLOAT_EQ(controller->GetAccuracy(), accuracies[static_cast<int>(rating)]);
    EXPECT_EQ(note(1)->touchRating, rating);

    // A hit note is never counted missed afterwards.
    ASSERT_TRUE(stepUntilNotesGone());
    EXPECT_EQ(controller->missCount, 0);
}

// Windows, in ms from the due time, at speed 8 (judge range 1) and 16 (range 2): PERFECT within
// 62.5, GOOD 93.75, COOL 112.5, then BAD while a pass finds the note. Early, the strict pass
// reaches 0.8 units (100 ms at 8, 50 ms at 16), the fallback 1.5 ranges (187.5 ms); late, the
// strict pass reaches the note's length (short notes: 1.6 units, 200 ms at 8, 100 ms at 16) and
// the fallback the larger of 1.5 ranges and the length (200 ms at 8, 187.5 ms at 16). Beyond
// that the note has passed the line: the tap is no wrong tap, and the note is missed later.
INSTANTIATE_TEST_SUITE_P(
    Offsets, JudgeRatingTable,
    testing::Values(JudgeCase{8, false, -250, Outcome::WrongTap}, JudgeCase{8, false, -150, Outcome::Bad},
                    JudgeCase{8, false, -105, Outcome::Cool}, JudgeCase{8, false, -85, Outcome::Good},
                    JudgeCase{8, false, 0, Outcome::Perfect}, JudgeCase{8, false, 40, Outcome::Perfect},
                    JudgeCase{8, false, 85, Outcome::Good}, JudgeCase{8, false, 105, Outcome::Cool},
                    JudgeCase{8, false, 150, Outcome::Bad}, JudgeCase{8, false, 190, Outcome::Bad},
                    JudgeCase{8, false, 250, Outcome::PassedLine},
                    JudgeCase{16, false, -250, Outcome::WrongTap}, JudgeCase{16, false, -150, Outcome::Bad},
                    JudgeCase{16, false, -105, Outcome::Cool}, JudgeCase{16, false, -85, Outcome::Good},
                    JudgeCase{16, false, 0, Outcome::Perfect}, JudgeCase{16, false, 40, Outcome::Perfect},
                    JudgeCase{16, false, 85, Outcome::Good}, JudgeCase{16, false, 105, Outcome::Cool},
                    JudgeCase{16, false, 150, Outcome::Bad}, JudgeCase{16, false, 250, Outcome::PassedLine},
                    JudgeCase{8, true, -250, Outcome::WrongTap}, JudgeCase{8, true, -150, Outcome::Bad},
                    JudgeCase{8, true, -105, Outcome::Cool}, JudgeCase{8, true, -85, Outcome::Good},
                    JudgeCase{8, true, 0, Outcome::Perfect}, JudgeCase{8, true, 40, Outcome::Perfect},
                    JudgeCase{8, true, 85, Outcome::Good}, JudgeCase{8, true, 105, Outcome::Cool},
                    JudgeCase{8, true, 250, Outcome::Bad}, JudgeCase{8, true, 600, Outcome::PassedLine},
                    JudgeCase{16, true, -250, Outcome::WrongTap}, JudgeCase{16, true, -150, Outcome::Bad},
                    JudgeCase{16, true, 0, Outcome::Perfect}, JudgeCase{16, true, 40, Outcome::Perfect},
                    JudgeCase{16, true, 85, Outcome::Good}, JudgeCase{16, true, 105, Outcome::Cool},
                    JudgeCase{16, true, 200, Outcome::Bad}),
    caseName);

} // namespace
