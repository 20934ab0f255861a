/*
 * Checks the delayed-call helpers by stepping a headless engine a fixed number of frames and
 * counting how often an action has run. The fixture supplies the counting action and a component
 * for routines to run on. A headless frame is 1/60 s, so a wait can be pinned from both sides: no
 * call one frame early, one call on the frame it is due. The last test goes through
 * DelayedCallHost instead, whose wait has to outlive a scene.
 */
#include "core/CommonUtils.h"
#include "core/DelayUtils.h"
#include "core/DelayedCallHost.h"
#include "engine/CallLog.h"

#include <gtest/gtest.h>

namespace {

class Host : public eng::Component {};

class HelpersDelayTest : public ::testing::Test {
protected:
    eng::Engine e{test::headless()};
    Host* host = e.createObject("Host")->add<Host>();
    int calls = 0;
    std::function<void()> count() {
        // The action captures the fixture by pointer and may run many frames later, so it is valid
        // only while the test object lives.
        return [this] { ++calls; };
    }
};

// 0.5 s is 30 frames: 29 steps give no call, the 30th gives one, and 60 more show that it does not
// repeat.
TEST_F(HelpersDelayTest, WaitAndInvokeCallsOnceHalfASecondOfGameTimeLater) {
    host->startRoutine(tap::DelayUtils::WaitAndInvoke(0.5f, count()));
    e.step(29);
    EXPECT_EQ(calls, 0);
    e.step();
    EXPECT_EQ(calls, 1);
    e.step(60);
    EXPECT_EQ(calls, 1);
}

TEST_F(HelpersDelayTest, WaitAndInvokeIsNotStartedUntilTheCallerStartsIt) {
    eng::Routine pending = tap::DelayUtils::WaitAndInvoke(0, count());
    e.step(10);
    EXPECT_EQ(calls, 0);
    host->startRoutine(std::move(pending));
    e.step();
    EXPECT_EQ(calls, 1);
}

// Only scaled time counts: 10 frames before the stop and 20 after it make up the 30, and the 600
// frozen frames add nothing.
TEST_F(HelpersDelayTest, TimeScaleZeroHoldsTheWaitUntilTimeRunsAgain) {
    host->startRoutine(tap::DelayUtils::WaitAndInvoke(0.5f, count()));
    e.step(10);
    e.time().setTimeScale(0);
    e.step(600);
    EXPECT_EQ(calls, 0);
    e.time().setTimeScale(1);
    e.step(19);
    EXPECT_EQ(calls, 0);
    e.step();
    EXPECT_EQ(calls, 1);
}

TEST_F(HelpersDelayTest, HostDestroyedWithinTheWaitNeverCalls) {
    host->startRoutine(tap::DelayUtils::WaitAndInvoke(0.5f, count()));
    e.step(10);
    e.destroy(&host->object());
    e.step(60);
    EXPECT_EQ(calls, 0);
}

TEST_F(HelpersDelayTest, NoneActionWaitsAndEndsSilently) {
    const eng::RoutineHandle run = host->startRoutine(tap::DelayUtils::WaitAndInvoke(0.5f, nullptr));
    // Counted after the start, so a line logged during the wait or at its end would fail the last
    // check.
    const std::size_t lines = e.log().lines().size();
    e.step(29);
    EXPECT_TRUE(run.running());
    e.step();
    EXPECT_FALSE(run.running());
    EXPECT_EQ(e.log().lines().size(), lines);
}

TEST_F(HelpersDelayTest, InvokeIfNotNullCallsAnActionAndSkipsNone) {
    tap::CommonUtils::InvokeIfNotNull(count());
    tap::CommonUtils::InvokeIfNotNull(nullptr);
    EXPECT_EQ(calls, 1);
}

TEST_F(HelpersDelayTest, CommonRoutinesWaitSecondsOrOneFrameThenInvoke) {
    host->startRoutine(tap::CommonUtils::WaitFrameThenInvoke(count()));
    EXPECT_EQ(calls, 0) << "the first step runs inside start and must only wait";
    e.step();
    EXPECT_EQ(calls, 1);

    // 0.25 s is 15 frames, so the call falls on the step after these 14.
    host->startRoutine(tap::CommonUtils::WaitSecondsThenInvoke(0.25f, count()));
    e.step(14);
    EXPECT_EQ(calls, 1);
    e.step();
    EXPECT_EQ(calls, 2);

    const eng::RoutineHandle none = host->startRoutine(tap::CommonUtils::WaitFrameThenInvoke(nullptr));
    e.step();
    EXPECT_FALSE(none.running());
    EXPECT_EQ(calls, 2);
}

TEST_F(HelpersDelayTest, PlayAfterTimeSurvivesASceneChange) {
    e.scenes().add("Home", [](eng::Engine&) {});
    e.scenes().add("Game", [](eng::Engine&) {});
    e.start("Home");
    e.step();
    tap::DelayedCallHost* first = tap::DelayedCallHost::Instance();
    ASSERT_NE(first, nullptr);
    first->PlayAfterTime(0.5f, count());
    e.scenes().load("Game");
    e.step(29);
    EXPECT_EQ(e.scenes().active(), "Game");
    EXPECT_EQ(calls, 0);
    e.step();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(tap::DelayedCallHost::Instance(), first);
}

} // namespace
