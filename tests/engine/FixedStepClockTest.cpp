/*
 * Checks how a clock turns frame times into whole fixed steps, carrying over the remainder and
 * capping long frames.
 */
#include "engine/FixedStepClock.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(FixedStepClockTest, PaysOutGameTimeInWholeStepsAndKeepsTheRest) {
    eng::FixedStepClock clock(0.02, 8);
    std::vector<int> steps;
    // The balance after frame one is about 0.0167 s, too little for a step. Frame two brings it to
    // 0.0333 s, which pays one step and leaves 0.0133 s.
    for (int i = 0; i < 6; ++i) steps.push_back(clock.stepsFor(1.0 / 60));
    // 1/60 s frames against 0.02 s steps: five steps in six frames, none lost.
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 1, 1, 1, 1}));
}

TEST(FixedStepClockTest, AStallRunsAtMostTheCapAndDropsTheBacklog) {
    eng::FixedStepClock clock(0.02, 8);
    // 0.25 s would be 12 whole steps; 8 run and the rest is discarded.
    EXPECT_EQ(clock.stepsFor(0.25), 8);
    EXPECT_EQ(clock.stepsFor(0.02), 1) << "no burst of catch-up steps after a stall";
}

TEST(FixedStepClockTest, AStoppedClockRunsNoSteps) {
    eng::FixedStepClock clock(0.02, 8);
    EXPECT_EQ(clock.stepsFor(0), 0) << "time scale 0";
    EXPECT_EQ(clock.stepsFor(-1), 0);
}

} // namespace
