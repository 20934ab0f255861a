/*
 * Checks a countdown frame by frame: when it ticks, when it ends and what its label shows. The
 * callbacks and run() write their entries with the number of frames stepped so far, so a test
 * compares whole timelines as lists of strings. At 60 frames a second one second is 60 frames, and
 * the end comes one frame after zero is reached. Tests that begin a second timeline reset the
 * frame number and clear the lists first.
 */
#include "core/CoreComponents.h"
#include "core/TimeCountDown.h"
#include "engine/CallLog.h"
#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/Template.h"
#include "engine/Text.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A countdown with its label on the same object, started. Events and label changes are
// written "<frames since the countdown began>: <what>".
class WidgetTimeCountDownTest : public ::testing::Test {
protected:
    WidgetTimeCountDownTest() {
        tap::registerCoreComponents();
        eng::SceneObject* o = e.createObject("Revive");
        label = o->add<eng::Text>();
        countDown = o->add<tap::TimeCountDown>();
        // Lets the component start before a test calls StartRun(). It has no time set, so this
        // does not begin a count.
        e.step();
    }

    std::function<void(bool)> recordEnd() {
        // at() is evaluated when the callback runs, not when it is made, so the entry carries the
        // frame of the event.
        return [this](bool done) { events.push_back(at() + "end " + (done ? "true" : "false")); };
    }
    std::function<void(int)> recordTick() {
        return [this](int seconds) { events.push_back(at() + "tick " + std::to_string(seconds)); };
    }

    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Raised before the step, so callbacks that run inside the step see the number of that
            // frame, counting from 1.
            ++frame;
            const std::string before = label->text();
            e.step();
            // Compares only across the step. A label written directly by StartRun() outside run()
            // is therefore not listed.
            if (label->text() != before) labels.push_back(at() + label->text());
        }
    }

    std::string at() const { return std::to_string(frame) + ": "; }

    eng::Engine e{test::headless()};
    eng::Text* label = nullptr;
    tap::TimeCountDown* countDown = nullptr;
    int frame = 0;
    std::vector<std::string> events;
    std::vector<std::string> labels;
};

// Adds a time scale as parameter to the same fixture; plain tests keep using the base class.
class WidgetTimeCountDownScaleTest : public WidgetTimeCountDownTest, public ::testing::WithParamInterface<double> {};

// 60 frames a second; the game's time scale has no say in it.
TEST_P(WidgetTimeCountDownScaleTest, CountsWholeSecondsOfRealTimeAndEndsTheFrameAfterZero) {
    e.time().setTimeScale(GetParam());
    countDown->StartRun(3, recordEnd(), recordTick());
    EXPECT_EQ(label->text(), "3");
    EXPECT_TRUE(countDown->isRunning);
    // The starting value is already noted as seen, so no "tick 3" is sent and the first tick is 2.
    EXPECT_EQ(countDown->lastWholeSeconds, 3);

    // 300 frames are 5 s for a count of 3 s, so the spare time shows that nothing follows the end.
    run(300);
    EXPECT_EQ(events, (std::vector<std::string>{"60: tick 2", "120: tick 1", "180: tick 0", "181: end true"}));
    EXPECT_EQ(labels, (std::vector<std::string>{"60: 2", "120: 1", "180: 0"}));
    EXPECT_FALSE(countDown->isRunning);
    EXPECT_EQ(countDown->GetTime(), 0);
}

// Normal speed, a stopped game and a fast one must all give the same timeline.
INSTANTIATE_TEST_SUITE_P(TimeScales, WidgetTimeCountDownScaleTest, ::testing::Values(1.0, 0.0, 2.5));

TEST_F(WidgetTimeCountDownTest, StopCallsNothingMoreAndANewRunStartsAfresh) {
    countDown->StartRun(3, recordEnd(), recordTick());
    // 70 frames leave the count 10 frames into its second second, after one tick.
    run(70);
    countDown->Stop();
    run(300);
    // Stop() does not call the end callback either, not even with false.
    EXPECT_EQ(events, (std::vector<std::string>{"60: tick 2"}));
    EXPECT_EQ(label->text(), "2");

    events.clear();
    labels.clear();
    frame = 0;
    countDown->StartRun(2, recordEnd(), recordTick());
    EXPECT_EQ(label->text(), "2");
    run(200);
    // The first tick comes at 60 and not at 50, so the 10 frames left over from the stopped run
    // are not carried into the new one.
    EXPECT_EQ(events, (std::vector<std::string>{"60: tick 1", "120: tick 0", "121: end true"}));
}

TEST_F(WidgetTimeCountDownTest, AZeroRunEndsOnTheNextFrame) {
    countDown->StartRun(0, recordEnd(), recordTick());
    EXPECT_EQ(label->text(), "0");
    run(120);
    // No "tick 0" comes before the end, as the value was 0 from the start and never changed.
    EXPECT_EQ(events, (std::vector<std::string>{"1: end true"}));
}

TEST_F(WidgetTimeCountDownTest, AnEndCallbackMayStartTheNextRun) {
    countDown->StartRun(1, [this](bool) {
        events.push_back(at() + "first end");
        // Called from inside the end callback of the first run. If the countdown cleared its state
        // after calling back, this second run would be lost.
        countDown->StartRun(2, recordEnd(), recordTick());
    }, recordTick());
    run(300);
    // The second run counts from frame 61, where it was started: 61 + 60 = 121, 61 + 120 = 181,
    // and the end one frame later.
    EXPECT_EQ(events, (std::vector<std::string>{"60: tick 0", "61: first end", "121: tick 1", "181: tick 0",
                                                "182: end true"}));
    EXPECT_EQ(labels, (std::vector<std::string>{"60: 0", "61: 2", "121: 1", "181: 0"}));
}

TEST_F(WidgetTimeCountDownTest, LabelUpdatesCanBeTurnedOffWhileTheCountGoesOn) {
    countDown->StartRun(3, recordEnd(), recordTick());
    countDown->setUpdateTextFlag(false);
    // setText() still writes while the flag is off; the flag only holds back the countdown's own
    // updates.
    countDown->setText("Watch an ad?");
    run(130);
    EXPECT_EQ(label->text(), "Watch an ad?");
    EXPECT_EQ(events, (std::vector<std::string>{"60: tick 2", "120: tick 1"}));
    EXPECT_EQ(countDown->GetTime(), 1);

    countDown->setUpdateTextFlag(true);
    // This goes to frame 190. The count reaches zero at 180, after the flag is back on, so "0"
    // replaces the text set by hand.
    run(60);
    EXPECT_EQ(label->text(), "0");
}

TEST_F(WidgetTimeCountDownTest, TheLabelIsTheTimeRoundedUpBetweenPrefixAndSuffix) {
    const struct {
        bool isTimeFormat;
        int seconds;
        const char* shown;
    } cases[] = {
        {false, 75, "Revive in 75!"},
        {true, 75, "Revive in 1m 15sec!"},
        {true, 3725, "Revive in 1h 2m 5sec!"},
        {true, 59, "Revive in 59sec!"},
    };
    countDown->prefixTxt = "Revive in ";
    countDown->endTxt = "!";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        countDown->isTimeFormat = c.isTimeFormat;
        // Both callbacks may be null. The label is written within the call, and a new run may
        // replace one that is still going.
        countDown->StartRun(c.seconds, nullptr, nullptr);
        EXPECT_EQ(label->text(), c.shown);
    }
    // A fraction left still shows as the whole second it is in.
    countDown->isTimeFormat = false;
    countDown->StartRun(5, nullptr, nullptr);
    countDown->updateInterval = 0.25f;
    // 15 frames are 0.25 s, which leaves 4.75 s. GetTime() cuts that to 4, while the label rounds
    // it up to 5.
    run(15);
    EXPECT_EQ(countDown->GetTime(), 4);
    EXPECT_EQ(label->text(), "Revive in 5!");
}

// The template's time starts the count with the object, keeping callbacks already given;
// a half-second interval rewrites the label twice a second but ticks once a second.
TEST_F(WidgetTimeCountDownTest, ATimeSetInTheSceneStartsCountingWithTheObject) {
    eng::Json tree;
    ASSERT_TRUE(eng::parseJson(R"({"name": "Puzzle", "components": [
        {"type": "TimeCountDown", "text": "#/Label", "time": 2.7, "updateInterval": 0.5, "isTimeFormat": true,
         "prefixTxt": "[", "endTxt": "]"}],
        "children": [{"name": "Label", "components": [{"type": "Text"}]}]})",
                               tree));
    eng::SceneObject* puzzle = eng::Template("Puzzle", tree).instantiate(e);
    auto* timer = puzzle->get<tap::TimeCountDown>();
    // run() watches `label`, so it is pointed at this timer's label instead of the fixture's.
    label = puzzle->find("Label")->get<eng::Text>();
    // Set before the first step, since the count starts by itself during that step.
    timer->onEnd = recordEnd();
    timer->onTick = recordTick();
    EXPECT_FALSE(timer->isRunning);

    run(1);
    EXPECT_TRUE(timer->isRunning);
    // The 2.7 from the template is cut to 2 when the count starts, not rounded up to 3.
    EXPECT_EQ(label->text(), "[2sec]");
    EXPECT_EQ(timer->GetTime(), 2);

    // The first step was used for starting, so the timeline is counted from there.
    frame = 0;
    labels.clear();
    run(200);
    EXPECT_EQ(events, (std::vector<std::string>{"60: tick 1", "120: tick 0", "121: end true"}));
    // At frame 30 there are 1.5 s left, which round up to 2. That rewrite leaves the text as it
    // was, so the list holds changes only at 60 and 120.
    EXPECT_EQ(labels, (std::vector<std::string>{"60: [1sec]", "120: [0sec]"}));
}

TEST_F(WidgetTimeCountDownTest, WithoutATimeNothingRunsAndWithoutALabelItStillCounts) {
    // The fixture's countdown found its label and was given no time.
    EXPECT_FALSE(countDown->isRunning);
    EXPECT_EQ(label->text(), "");

    auto* bare = e.createObject("Bare")->add<tap::TimeCountDown>();
    bare->time = 2;
    bare->onEnd = recordEnd();
    run(200);
    // Frame 1 starts the count, 120 frames bring it to zero at 121, and the end follows at 122. No
    // tick callback was given, so the end is the only entry.
    EXPECT_EQ(events, (std::vector<std::string>{"122: end true"})) << "started on the first frame";
}

} // namespace
