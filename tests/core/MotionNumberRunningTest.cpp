/*
 * Counts a label from one number to another with NumberRunning and checks the text after each
 * frame and how often the completion runs. The fixture puts label and counter on one object and
 * steps once, so that the counter has found its label before a run starts. startRun() either sets
 * up a count by whole steps or, when no count is possible or needed, completes at once; in both
 * cases the label is written on the following frames.
 */
#include "core/CoreComponents.h"
#include "core/NumberRunning.h"
#include "engine/CallLog.h"
#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/Template.h"
#include "engine/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

class MotionNumberRunningTest : public ::testing::Test {
protected:
    MotionNumberRunningTest() {
        tap::registerCoreComponents();
        eng::SceneObject* o = e.createObject("Score");
        label = o->add<eng::Text>();
        counter = o->add<tap::NumberRunning>();
        e.step();  // starts: the counter finds the label on its object
    }

    std::string shown() const { return label->text(); }
    // Gives a completion that counts its calls in `done`, so a test can tell one call from none or
    // two.
    std::function<void()> countDone() {
        return [this] { ++done; };
    }

    eng::Engine e{test::headless()};
    eng::Text* label = nullptr;
    tap::NumberRunning* counter = nullptr;
    int done = 0;
};

// `step` is the change from the first label to the second, and `frames` includes the first frame.
struct RunCase {
    double from, to;
    std::string firstLabel, lastLabel;
    int step;
    int frames;  // until the label shows `to` and the completion runs
};

class MotionNumberRunCaseTest : public MotionNumberRunningTest, public ::testing::WithParamInterface<RunCase> {};

// One second at 60 frames per second: the step is (to - from) / 60 truncated, at least 1.
TEST_P(MotionNumberRunCaseTest, CountsByAWholeStepAndEndsExactlyOnTheTargetCallingBackOnce) {
    const RunCase& c = GetParam();
    counter->startRun(c.from, c.to, 1, countDone());
    EXPECT_EQ(done, 0);
    e.step();
    EXPECT_EQ(shown(), c.firstLabel);
    std::vector<std::string> labels{shown()};
    // The limit of 1000 ends the loop when the completion does not come.
    while (done == 0 && static_cast<int>(labels.size()) < 1000) {
        e.step();
        labels.push_back(shown());
    }
    EXPECT_EQ(static_cast<int>(labels.size()), c.frames);
    EXPECT_EQ(labels.back(), c.lastLabel);
    // With three labels or more, the first two are whole steps; the last one may be cut short to
    // land on the target.
    ASSERT_GE(labels.size(), 3u);
    const double second = std::stod(labels[1]), first = std::stod(labels[0]);
    EXPECT_EQ(second - first, c.step);
    // Ten frames past the end, neither a second call nor another step may follow.
    e.step(10);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(shown(), labels.back());
}

// 1000 / 60 is 16.67, cut to 16: 62 steps reach 992 and the 63rd would pass 1000, so it lands on
// it. 10 / 60 is cut to 0 and raised to 1, so 10 frames. From 0.5 the labels go 1.5, 2.5, 3.
INSTANTIATE_TEST_SUITE_P(Runs, MotionNumberRunCaseTest,
                         ::testing::Values(RunCase{0, 1000, "16", "1000", 16, 63}, RunCase{0, 10, "1", "10", 1, 10},
                                           RunCase{1000, 0, "984", "0", -16, 63},
                                           RunCase{0, -10, "-1", "-10", -1, 10},
                                           RunCase{0.5, 3, "1.5", "3", 1, 3}));

TEST_F(MotionNumberRunningTest, EqualEndsCallBackAtOnceAndShowTheNumberNextFrame) {
    counter->startRun(5, 5, 1, countDone());
    EXPECT_EQ(done, 1);
    // The callback has run inside startRun(), yet the label is still empty, so a completion can't
    // count on the text being there.
    EXPECT_EQ(shown(), "");
    e.step();
    EXPECT_EQ(shown(), "5");
    e.step(5);
    EXPECT_EQ(done, 1);
}

TEST_F(MotionNumberRunningTest, NoTimeShowsTheTargetAndCallsBackOnce) {
    // NaN compares false with everything, so it would slip past a plain test for zero or less; it
    // must still end the run at once.
    for (float time : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        done = 0;
        counter->startRun(0, 1000, time, countDone());
        EXPECT_EQ(done, 1) << time;
        e.step();
        EXPECT_EQ(shown(), "1000") << time;
        e.step(3);
        EXPECT_EQ(done, 1) << time;
    }
}

struct ExtremeCase {
    double from, to;
    std::string label;
};

class MotionNumberExtremeTest : public MotionNumberRunningTest, public ::testing::WithParamInterface<ExtremeCase> {};

// No step an int can hold, so no count: the run ends on the target at once.
TEST_P(MotionNumberExtremeTest, EndsOnTheTargetAtOnceWhenNoIntStepFits) {
    counter->startRun(GetParam().from, GetParam().to, 1, countDone());
    EXPECT_EQ(done, 1);
    e.step();
    EXPECT_EQ(shown(), GetParam().label);
    e.step(3);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(shown(), GetParam().label);
}

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// 2e11 / 60 is about 3.3e9, above the largest 32-bit int, 2147483647. Infinite or NaN ends give no
// usable step either. The labels also pin the number format: 2e11 in full digits, 1e300 with an
// exponent.
INSTANTIATE_TEST_SUITE_P(Values, MotionNumberExtremeTest,
                         ::testing::Values(ExtremeCase{0, 1e300, "1E+300"}, ExtremeCase{-1e300, 1e300, "1E+300"},
                                           ExtremeCase{0, 2e11, "200000000000"}, ExtremeCase{0, kInf, "Infinity"},
                                           ExtremeCase{kInf, 0, "0"}, ExtremeCase{0, kNaN, "NaN"},
                                           ExtremeCase{kNaN, 3, "3"}));

TEST_F(MotionNumberRunningTest, AStepJustInsideTheIntRangeStillCounts) {
    // 1.2e11 / 60 is 2e9, just below the int limit of about 2.147e9. The bounds below leave room
    // for rounding in the frame time.
    counter->startRun(0, 1.2e11, 1, countDone());  // about 2e9 a frame
    e.step();
    EXPECT_GT(std::stod(shown()), 1.9e9);
    EXPECT_LT(std::stod(shown()), 2.1e9);
    EXPECT_EQ(done, 0);
    e.step(70);
    EXPECT_EQ(shown(), "120000000000");
    EXPECT_EQ(done, 1);
}

TEST_F(MotionNumberRunningTest, AStoppedClockCountsByOne) {
    e.time().setTimeScale(0);
    e.step();  // the frame's step is now 0
    counter->startRun(0, 1000, 1, countDone());
    e.step(3);
    // A frame time of 0 gives a step of 0, which the lower limit raises to 1. The count goes by
    // frames, so it moves even with the clock stopped.
    EXPECT_EQ(shown(), "3");
    EXPECT_EQ(done, 0);
}

TEST_F(MotionNumberRunningTest, DotFormatGroupsThousandsBetweenPrefixAndSuffix) {
    counter->isDotFormat = true;
    counter->setPrefix("+");
    counter->setSuffic(" pts");
    // Equal ends show the number on the next frame, and an empty completion is allowed.
    counter->startRun(1234567, 1234567, 1, nullptr);
    e.step();
    EXPECT_EQ(shown(), "+1,234,567 pts");

    counter->isDotFormat = false;
    counter->startRun(0, 1234567.5, 0, nullptr);
    e.step();
    // Without grouping the fraction is kept, and prefix and suffix still apply.
    EXPECT_EQ(shown(), "+1234567.5 pts");

    counter->setText("done!");
    EXPECT_EQ(shown(), "done!") << "written as it is";
}

TEST_F(MotionNumberRunningTest, ACompletionMayStartTheNextRun) {
    // The callback calls startRun() while the first run is still finishing, so that run must not
    // write its own state over the new one.
    counter->startRun(0, 10, 1, [this] { counter->startRun(100, 110, 1, countDone()); });
    e.step(10);
    // The label is written after the callback: frame 10 ends the first run at 10 but already shows
    // 100.
    EXPECT_EQ(shown(), "100") << "the finishing frame shows where the next run begins";
    e.step(10);
    EXPECT_EQ(shown(), "110");
    EXPECT_EQ(done, 1);
}

TEST_F(MotionNumberRunningTest, ATemplateNamesTheLabelAndTheFormat) {
    eng::Json tree;
    ASSERT_TRUE(eng::parseJson(R"({"name": "Gold", "components": [
        {"type": "NumberRunning", "text": "#/Label", "numFrom": 2, "numTo": 9, "prefix": "$", "suffix": "!",
         "isDotFormat": true}],
        "children": [{"name": "Label", "components": [{"type": "Text"}]}]})",
                               tree));
    eng::SceneObject* gold = eng::Template("Gold", tree).instantiate(e);
    auto* run = gold->get<tap::NumberRunning>();
    EXPECT_DOUBLE_EQ(run->numFrom, 2);
    EXPECT_DOUBLE_EQ(run->numTo, 9);
    EXPECT_EQ(run->prefix, "$");
    EXPECT_EQ(run->suffix, "!");
    EXPECT_TRUE(run->isDotFormat);
    run->startRun(0, 5000, 0, nullptr);
    e.step();
    // "#/Label" sends the text to the child and not to the component's own object. A time of 0
    // goes straight to 5000, grouped and framed by the template's prefix and suffix.
    EXPECT_EQ(gold->find("Label")->get<eng::Text>()->text(), "$5,000!");
}

} // namespace
