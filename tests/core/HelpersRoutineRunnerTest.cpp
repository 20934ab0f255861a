/*
 * Checks that RoutineRunner::Run gives each routine a runner object of its own, which survives
 * scene changes and disappears once the routine has ended. The two routines at the top report
 * their progress through a step counter, and the tests count the live RoutineRunnerInstance
 * components to see runners come and go.
 */
#include "core/RoutineRunner.h"
#include "core/RoutineRunnerInstance.h"
#include "engine/CallLog.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Adds one step on starting and one after the wait, so a count of 1 means waiting and 2 means
// finished. Both pointers are used across frames, so their targets must outlive the routine.
eng::Routine waitFor(const bool* done, int* steps) {
    ++*steps;
    co_await eng::until([done] { return *done; });
    ++*steps;
}

eng::Routine noWait(int* steps) {
    ++*steps;
    // Makes this function a coroutine although it never waits.
    co_return;
}

class HelpersRoutineRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        e.scenes().add("Home", [](eng::Engine&) {});
        e.scenes().add("Game", [](eng::Engine&) {});
        e.start("Home");
        e.step();
    }
    std::size_t runners() { return e.findAll<tap::RoutineRunnerInstance>().size(); }
    eng::Engine e{test::headless()};
};

TEST_F(HelpersRoutineRunnerTest, RunnerObjectLivesThroughASceneChangeUntilItsRoutineEnds) {
    bool done = false;
    int steps = 0;
    const eng::RoutineHandle run = tap::RoutineRunner::Run(waitFor(&done, &steps));
    EXPECT_EQ(steps, 1) << "the routine starts inside Run";
    ASSERT_EQ(runners(), 1u);
    // A Ref turns false when its object is destroyed, so it can be tested after the runner is
    // gone.
    const eng::Ref<eng::SceneObject> runner(&e.findAll<tap::RoutineRunnerInstance>().front()->object());
    EXPECT_EQ(runner->scene(), &e.persistentScene());

    e.scenes().load("Game");
    e.step(3);
    EXPECT_EQ(e.scenes().active(), "Game");
    EXPECT_TRUE(runner);
    EXPECT_TRUE(run.running());

    done = true;
    e.step(3);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(run.running());
    EXPECT_FALSE(runner);
    EXPECT_EQ(runners(), 0u);
}

// The routine has already finished when Run returns, so removal cannot depend on a later resume.
TEST_F(HelpersRoutineRunnerTest, ARoutineWithoutWaitsStillRemovesItsRunner) {
    int steps = 0;
    tap::RoutineRunner::Run(noWait(&steps));
    EXPECT_EQ(steps, 1);
    e.step(2);
    EXPECT_EQ(runners(), 0u);
}

TEST_F(HelpersRoutineRunnerTest, SeveralRunnersEachEndWithTheirOwnRoutine) {
    bool done[3] = {false, false, false};
    int steps = 0;
    for (bool& d : done) tap::RoutineRunner::Run(waitFor(&d, &steps));
    EXPECT_EQ(runners(), 3u);
    // Ended out of starting order, so a runner tied to the wrong routine would show up.
    for (int i : {1, 0, 2}) {
        const std::size_t before = runners();
        done[i] = true;
        e.step(3);
        EXPECT_EQ(runners(), before - 1);
    }
    EXPECT_EQ(steps, 6);
}

} // namespace
