#include "JudgeFixture.h"

#include "battle/TouchEffect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tap::RatingState;

class JudgeScoreTest : public test::JudgeFixture {
protected:
    // The rating popups shown so far: rating number and text.
    std::vector<std::string> popups() const { return logLines("Rating popup: "); }
};

// PERFECTs in a row show " x2", " x3", … from the second on; a GOOD, a wrong tap or a note that
// passes untouched ends the run.
TEST_F(JudgeScoreTest, PerfectComboTexts) {
    // Notes 0.3 s apart in lane 0; the last one late enough for the one before it to be missed first.
    std::vector<float> starts;
    for (int i = 0; i < 15; ++i) starts.push_back(1.0f + 0.3f * static_cast<float>(i));
    starts.push_back(starts.back() + 0.6f);
    std::vector<std::vector<eng::Json>> groups;
    for (float start : starts) groups.push_back({test::noteRow(start, 0, true)});
    playBattle(test::chartOf(groups));
    const auto due = [&](int i) { return dueTime(starts[static_cast<std::size_t>(i)]); };

    std::vector<std::string> expected;
    for (int i = 0; i < 10; ++i) {
        tapAt(due(i), 0);
        expected.push_back(i == 0 ? "Rating popup: 0 " : "Rating popup: 0  x" + std::to_string(i + 1));
    }
    EXPECT_EQ(controller->perfectCombo, 10);
    tapAt(due(10) + 0.085f, 0);
    expected.push_back("Rating popup: 1 ");
    tapAt(due(11), 0);
    tapAt(due(12), 0);
    expected.insert(expected.end(), {"Rating popup: 0 ", "Rating popup: 0  x2"});
    tapAt(due(12) + 0.15f, 3);
    EXPECT_EQ(controller->missCount, 1);
    tapAt(due(13), 0);
    expected.push_back("Rating popup: 0 ");
    // Note 14 passes untouched and is missed at the bottom marker, before note 15 is due.
    tapAt(due(15), 0);
    expected.push_back("Rating popup: 0 ");
    EXPECT_EQ(controller->missCount, 2);
    EXPECT_EQ(popups(), expected);
}

// A perfect run: every note PERFECT, and a long note's bonus read when it completes, after the
// PERFECT hit during its hold has grown the combo. Normal difficulty, no boosts.
TEST_F(JudgeScoreTest, ScoreOfAPerfectRun) {
    playBattle(test::chartOf({{test::noteRow(1.0f, 0, true)},
                              {test::noteRow(1.5f, 1, true)},
                              {test::noteRow(2.0f, 2, true, 0.5f)},
                              {test::noteRow(2.2f, 3, true)},
                              {test::noteRow(3.0f, 0, true)}}));
    tapAt(dueTime(1.0f), 0);
    tapAt(dueTime(1.5f), 1);
    pressAt(dueTime(2.0f), 2, 0);
    tapAt(dueTime(2.2f), 3, 1);
    ASSERT_TRUE(stepUntil([&] { return note(3) && note(3)->isEnded; }, 400));
    releaseLane(2, 0);
    tapAt(dueTime(3.0f), 0);
    ASSERT_TRUE(stepUntilNotesGone());

    // Short: combo + 2 + 1 + 1. Long (4 units held): ceil(4 / 1.6) + (combo at completion + 2) + 1.
    const int shortNotes = (1 + 4) + (2 + 4) + (4 + 4) + (5 + 4);
    const int longNote = 3 + (4 + 2) + 1;
    EXPECT_EQ(controller->score, shortNotes + longNote);
    EXPECT_EQ(controller->perfectCount, 5);
    EXPECT_EQ(controller->perfectCombo, 5);
    EXPECT_EQ(controller->missCount, 0);
    EXPECT_FLOAT_EQ(controller->GetAccuracy(), 100);
    EXPECT_EQ(controller->playerBoxPassCount, 5);
    EXPECT_FLOAT_EQ(controller->GetPerfectPercent(), 100);
}

struct CountsCase {
    int perfect, good, cool, bad, miss;
    float accuracy;
};

class JudgeAccuracy : public JudgeScoreTest, public testing::WithParamInterface<CountsCase> {};

// The weighted share of the judged notes, cut (not rounded) to two decimals; 100 with none.
TEST_P(JudgeAccuracy, Formula) {
    const CountsCase c = GetParam();
    buildBattle(test::chartOf({}));
    controller->perfectCount = c.perfect;
    controller->goodCount = c.good;
    controller->coolCount = c.cool;
    controller->badCount = c.bad;
    controller->missCount = c.miss;
    EXPECT_FLOAT_EQ(controller->GetAccuracy(), c.accuracy);
}

INSTANTIATE_TEST_SUITE_P(Counts, JudgeAccuracy,
                         testing::Values(CountsCase{3, 1, 0, 0, 1, 75.0f}, CountsCase{0, 0, 0, 0, 0, 100.0f},
                                         CountsCase{2, 0, 0, 0, 1, 66.66f}, CountsCase{0, 1, 0, 2, 0, 41.66f},
                                         CountsCase{0, 0, 1, 0, 0, 50.0f}, CountsCase{0, 0, 0, 1, 1, 12.5f},
                                         CountsCase{0, 0, 0, 0, 4, 0.0f}));

struct PerfectShareCase {
    int perfect, passed;
    float percent;
};

class JudgePerfectPercent : public JudgeScoreTest, public testing::WithParamInterface<PerfectShareCase> {};

// PERFECTs per player note that left the screen, cut to two decimals; above 100 while hit notes
// are still on screen (not clamped).
TEST_P(JudgePerfectPercent, Formula) {
    const PerfectShareCase c = GetParam();
    buildBattle(test::chartOf({}));
    controller->perfectCount = c.perfect;
    controller->playerBoxPassCount = c.passed;
    EXPECT_FLOAT_EQ(controller->GetPerfectPercent(), c.percent);
}

INSTANTIATE_TEST_SUITE_P(Counts, JudgePerfectPercent,
                         testing::Values(PerfectShareCase{3, 4, 75.0f}, PerfectShareCase{0, 0, 0.0f},
                                         PerfectShareCase{1, 3, 33.33f}, PerfectShareCase{5, 4, 125.0f}));

struct RangeCase {
    float boxSpeed, defaultBoxSpeed, range;
};

class JudgeRange : public JudgeScoreTest, public testing::WithParamInterface<RangeCase> {};

// The judge range grows with the note speed up to 2; a default speed of 0 (a remote value) never
// divides and gives the widest range.
TEST_P(JudgeRange, BySpeed) {
    const RangeCase c = GetParam();
    buildBattle(test::chartOf({}));
    controller->boxSpeed = c.boxSpeed;
    tap::GameConstants::defaultBoxSpeed = c.defaultBoxSpeed;
    EXPECT_FLOAT_EQ(controller->GetJudgeRange(), c.range);
}

INSTANTIATE_TEST_SUITE_P(Speeds, JudgeRange,
                         testing::Values(RangeCase{8, 8, 1}, RangeCase{16, 8, 2}, RangeCase{24, 8, 2},
                                         RangeCase{4, 8, 0.5f}, RangeCase{8, 0, 2}));

// Rating bonuses (PERFECT counts the current combo), and the two speed bonuses nothing adds.
TEST_F(JudgeScoreTest, Bonuses) {
    buildBattle(test::chartOf({}));
    controller->perfectCombo = 4;
    EXPECT_EQ(controller->GetScoreTouchedBonus(RatingState::PERFECT), 6);
    EXPECT_EQ(controller->GetScoreTouchedBonus(RatingState::GOOD), 2);
    EXPECT_EQ(controller->GetScoreTouchedBonus(RatingState::COOL), 1);
    EXPECT_EQ(controller->GetScoreTouchedBonus(RatingState::BAD), 0);

    controller->boxSpeed = 12.7f;
    EXPECT_EQ(controller->GetScoreBonusBySpeed(), 4);
    controller->boxSpeed = 6;
    EXPECT_EQ(controller->GetScoreBonusBySpeed(), 0);
    controller->gameSpeed = 1.5f;
    EXPECT_EQ(controller->GetScoreBonusByGameSpeed(), 5);
    controller->gameSpeed = 1;
    EXPECT_EQ(controller->GetScoreBonusByGameSpeed(), 0);
}

class JudgeHitEffect : public JudgeScoreTest, public testing::WithParamInterface<bool> {};

// A PERFECT places a hit effect, from the map's template when it has one, and takes it back into
// the pool, still shown, after the effect's time; the next PERFECT reuses it.
TEST_P(JudgeHitEffect, PooledAfterItsTime) {
    const bool mapEffect = GetParam();
    engine.content().addTemplate("test/MapHitEffect",
                                 eng::Json{{"name", "MapHitEffect"},
                                           {"components", eng::Json::array({eng::Json{{"type", "TouchEffect"},
                                                                                       {"time", 0.5}}})}});
    playBattle(test::chartOf({{test::noteRow(1.0f, 1, true)}, {test::noteRow(2.0f, 2, true)}}));
    if (mapEffect) map->tapEffect = engine.content().loadTemplate("test/MapHitEffect");
    const double effectTime = mapEffect ? 0.5 : 1.0;

    tapAt(dueTime(1.0f), 1);
    ASSERT_EQ(controller->touchEffectPool.usedCount(), 1u);
    eng::SceneObject* effect = controller->touchEffectPool.used().front().get();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->name(), mapEffect ? "MapHitEffect" : "HitEffect");
    EXPECT_NEAR(effect->worldPosition().x, kLaneX[1], 1e-4);
    EXPECT_NEAR(effect->worldPosition().y, kTapLineY, 0.05);

    engine.stepFor(effectTime - 2 * kFrame);
    EXPECT_EQ(controller->touchEffectPool.usedCount(), 1u);
    engine.stepFor(3 * kFrame);
    EXPECT_EQ(controller->touchEffectPool.usedCount(), 0u);
    EXPECT_EQ(controller->touchEffectPool.freeCount(), 1u);
    EXPECT_TRUE(effect->activeSelf());

    tapAt(dueTime(2.0f), 2);
    ASSERT_EQ(controller->touchEffectPool.usedCount(), 1u);
    EXPECT_EQ(controller->touchEffectPool.used().front().get(), effect);
    EXPECT_NEAR(effect->worldPosition().x, kLaneX[2], 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Templates, JudgeHitEffect, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
    return std::string(info.param ? "MapEffect" : "DefaultEffect");
});

} // namespace
