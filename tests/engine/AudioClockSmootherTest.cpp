#include "engine/AudioClockSmoother.h"

#include <gtest/gtest.h>

namespace {

constexpr double kLimit = 100;

TEST(AudioClockSmoother, HoldsUntilAudibleThenMovesBetweenMixerUpdates) {
    eng::AudioClockSmoother clock;
    clock.reset(2.0);
    // The device latency puts the audible position behind the start for a while.
    EXPECT_DOUBLE_EQ(clock.next(1.96, 50.00, 1, kLimit), 2.0);
    EXPECT_DOUBLE_EQ(clock.next(2.0, 50.03, 1, kLimit), 2.0);

    EXPECT_DOUBLE_EQ(clock.next(2.02, 50.04, 1, kLimit), 2.02);
    // No mixer update since: the clock goes on with the wall clock, times pitch.
    EXPECT_NEAR(clock.next(2.02, 50.05, 1, kLimit), 2.03, 1e-12);
    EXPECT_NEAR(clock.next(2.02, 50.06, 1, kLimit), 2.04, 1e-12);
}

TEST(AudioClockSmoother, FollowsPitchAndNeverRunsBackwards) {
    eng::AudioClockSmoother clock;
    clock.reset(0);
    EXPECT_DOUBLE_EQ(clock.next(1.0, 10.0, 0.5, kLimit), 1.0);
    EXPECT_NEAR(clock.next(1.0, 10.02, 0.5, kLimit), 1.01, 1e-12);
    // The mixer reports less than was shown: the clock waits for it.
    EXPECT_NEAR(clock.next(1.005, 10.021, 0.5, kLimit), 1.01, 1e-12);
    EXPECT_NEAR(clock.next(1.02, 10.03, 0.5, kLimit), 1.02, 1e-12);
}

TEST(AudioClockSmoother, GuessesNoFurtherThanOneLongMixerUpdateNorPastTheEnd) {
    eng::AudioClockSmoother clock;
    clock.reset(0);
    clock.next(5.0, 1.0, 1, kLimit);
    EXPECT_NEAR(clock.next(5.0, 3.0, 1, kLimit), 5.1, 1e-12) << "a stalled mixer stops the clock soon";

    eng::AudioClockSmoother ending;
    ending.reset(0);
    EXPECT_DOUBLE_EQ(ending.next(9.99, 1.0, 1, 10.0), 9.99);
    EXPECT_DOUBLE_EQ(ending.next(9.99, 1.05, 1, 10.0), 10.0);
}

TEST(AudioClockSmoother, ResetStartsAgainFromTheNewPosition) {
    eng::AudioClockSmoother clock;
    clock.reset(0);
    clock.next(30.0, 1.0, 1, kLimit);
    clock.reset(4.0);
    EXPECT_DOUBLE_EQ(clock.next(3.99, 1.1, 1, kLimit), 4.0);
    EXPECT_DOUBLE_EQ(clock.next(4.01, 1.11, 1, kLimit), 4.01);
}

} // namespace
