/*
 * Checks when deferred calls run and what happens to them once their owner is gone. A call never
 * runs inside the post, and at the earliest in the next frame.
 */
#include "engine/Engine.h"
#include "platform/DeferredCalls.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Frames = std::vector<std::uint64_t>;

class DeferredCallsTest : public ::testing::Test {
protected:
    // Records the frame in which the callback runs, not the one in which it was posted.
    std::function<void()> mark() {
        return [this] { ran.push_back(engine.time().frameCount()); };
    }

    eng::Engine engine;
    Frames ran;
};

TEST_F(DeferredCallsTest, CallsRunInTheFrameTheyAreDueAndNeverInsideThePost) {
    platform::DeferredCalls calls(engine);
    engine.step(2);
    calls.post(mark());
    calls.postAfter(3, 0, mark());
    calls.postAfter(0, 0, mark());    // at least the next frame
    calls.postAfter(1, 0.5, mark());  // 30 frames of 1/60 s
    EXPECT_TRUE(ran.empty());
    engine.step(40);
    // Posted in frame 2: the two earliest run in 3, the one with three frames of delay in 5, and
    // the half second ends in 2 + 30 = 32.
    EXPECT_EQ(ran, (Frames{3, 3, 5, 32}));
}

TEST_F(DeferredCallsTest, ACallPostedBeforeTheQueuePhaseWaitsForTheNextFrame) {
    platform::DeferredCalls calls(engine);
    // As a console command or input handler would, early in frame 1.
    engine.addPhaseHook(eng::FramePhase::Events, [&] {
        if (engine.time().frameCount() == 1) calls.post(mark());
    });
    engine.step(3);
    EXPECT_EQ(ran, Frames{2});
}

TEST_F(DeferredCallsTest, CallsOfADestroyedOwnerAreDropped) {
    auto calls = std::make_unique<platform::DeferredCalls>(engine);
    calls->post(mark());
    calls->postAfter(5, 0, mark());
    auto guarded = calls->guard<int>([this](int) { ran.push_back(99); });
    calls.reset();
    engine.step(6);
    // The guarded callback outlives its owner and can still be called, but then does nothing, so
    // 99 is not recorded.
    guarded(1);
    EXPECT_TRUE(ran.empty());
}

} // namespace
