/*
 * Runs coroutines on a headless engine, a frame at a time, and checks in which frame each one
 * resumes and what ends it. A routine belongs to a component on a scene object; a test starts it,
 * steps the engine and reads locals that the routine writes through pointers. The first step of a
 * routine runs inside the start call, so a counter shows one more than the number of frames
 * stepped. Later tests hide or destroy the owner from within the running routine.
 */
#include "CallLog.h"

#include <gtest/gtest.h>

namespace {

using eng::Routine;

class Host : public eng::Component {};

class RoutineTest : public ::testing::Test {
protected:
    eng::Engine e{test::headless()};
    Host* host = e.createObject("Host")->add<Host>();
    std::uint64_t frame() { return e.time().frameCount(); }
};

// The wait is taken by value, so it lives in the coroutine's own frame until it is awaited. The
// mark is written only after the wait, which lets the tests read 0 as not resumed.
Routine waitThenMark(eng::Wait w, std::uint64_t* resumedAt, eng::Engine* e) {
    co_await std::move(w);
    *resumedAt = e->time().frameCount();
}

TEST_F(RoutineTest, HalfSecondWaitBegunInFrameNResumesInFrameNPlus30) {
    // Starting at a later frame tells begun + 30 from a plain 30. Half a second is 30 frames at 60
    // a second, so 29 steps must not be enough.
    e.step(3);
    const std::uint64_t begun = frame();
    std::uint64_t resumed = 0;
    host->startRoutine(waitThenMark(eng::seconds(0.5), &resumed, &e));
    e.step(29);
    EXPECT_EQ(resumed, 0u);
    e.step();
    EXPECT_EQ(resumed, begun + 30);
}

TEST_F(RoutineTest, ScaledWaitHoldsAtTimeScaleZeroAndRealTimeWaitDoesNot) {
    std::uint64_t scaled = 0, real = 0;
    host->startRoutine(waitThenMark(eng::seconds(0.1), &scaled, &e));
    host->startRoutine(waitThenMark(eng::realSeconds(0.1), &real, &e));
    e.time().setTimeScale(0);
    // 0.1 seconds are 6 frames, so after 60 only the time scale can be holding the wait. None of
    // its time has passed yet, and the 6 frames at scale 1 below are just what it needs.
    e.step(60);
    EXPECT_EQ(scaled, 0u);
    EXPECT_NE(real, 0u);
    e.time().setTimeScale(1);
    e.step(6);
    EXPECT_NE(scaled, 0u);
}

TEST_F(RoutineTest, EveryWaitLastsAtLeastOneFrameAndTheFirstStepRunsInsideStart) {
    bool firstStep = false;
    std::uint64_t resumed = 0;
    // It captures nothing and takes pointers instead: captures live in the lambda object, not in
    // the coroutine frame, and may be gone when the routine resumes.
    auto r = [](bool* first, std::uint64_t* at, eng::Engine* en) -> Routine {
        *first = true;
        co_await eng::until([] { return true; });
        *at = en->time().frameCount();
    };
    e.step();
    host->startRoutine(r(&firstStep, &resumed, &e));
    EXPECT_TRUE(firstStep);
    EXPECT_EQ(resumed, 0u);
    e.step();
    EXPECT_EQ(resumed, frame());
}

TEST_F(RoutineTest, EndOfFrameResumesLaterInTheSameFrame) {
    std::uint64_t resumed = 0;
    e.step();
    host->startRoutine(waitThenMark(eng::endOfFrame(), &resumed, &e));
    // After a step frame() still names the frame just run, so equality means that the routine
    // resumed before that frame was over.
    e.step();
    EXPECT_EQ(resumed, frame()) << "started outside a frame, resumes at the end of the next one";
}

Routine counter(int* n) {
    for (;;) {
        // Counts once inside the start call and once in each frame after it, and never ends by
        // itself: 2 steps give 3.
        ++*n;
        co_await eng::nextFrame();
    }
}

TEST_F(RoutineTest, RoutineStopsWithItsOwnerDestroyedOrDeactivated) {
    int a = 0, b = 0;
    auto* other = e.createObject("Other")->add<Host>();
    host->startRoutine(counter(&a));
    other->startRoutine(counter(&b));
    e.step(2);
    EXPECT_EQ(a, 3);
    e.destroy(&host->object());
    other->object().setActive(false);
    e.step(3);
    EXPECT_EQ(a, 4) << "one more tick: a destroy takes effect at the end of the frame";
    EXPECT_EQ(b, 3) << "hiding stops at once";
    // Both routines are gone, not paused, which is why activating the object again cannot bring
    // one back.
    EXPECT_EQ(e.routines().count(), 0u);
    other->object().setActive(true);
    e.step(3);
    EXPECT_EQ(b, 3) << "a stopped routine does not come back with its object";
}

Routine parentRoutine(int* childTicks, bool* after) {
    // Awaiting a routine nests it, so it is stopped together with this one. Awaiting a handle, as
    // the waiter lambdas do, joins a routine that has a life of its own.
    co_await counter(childTicks);
    *after = true;
}

TEST_F(RoutineTest, NestedRoutineDiesWithItsParentButAJoinedOneDoesNot) {
    int ticks = 0;
    bool after = false;
    auto h = host->startRoutine(parentRoutine(&ticks, &after));
    e.step(2);
    EXPECT_EQ(ticks, 3);
    host->stopRoutine(h);
    e.step(3);
    EXPECT_EQ(ticks, 3) << "stopping the parent stops the nested one";
    EXPECT_FALSE(after);

    int joined = 0;
    bool joinedAfter = false;
    auto worker = host->startRoutine(counter(&joined));
    auto waiter = [](eng::RoutineHandle w, bool* done) -> Routine {
        co_await w;
        *done = true;
    };
    auto wh = host->startRoutine(waiter(worker, &joinedAfter));
    // The waiter already ran up to its join inside the start call, so it is stopped while waiting.
    // The worker has counted once by then and counts twice more in the steps below.
    host->stopRoutine(wh);
    e.step(2);
    EXPECT_EQ(joined, 3) << "a joined routine lives on when its waiter stops";
    host->stopRoutine(worker);
}

TEST_F(RoutineTest, JoinResumesTheFrameAfterTheOtherRoutineEnds) {
    std::uint64_t workerDone = 0, waiterDone = 0;
    auto worker = host->startRoutine(waitThenMark(eng::seconds(0.05), &workerDone, &e));
    auto waiter = [](eng::RoutineHandle w, std::uint64_t* at, eng::Engine* en) -> Routine {
        co_await w;
        *at = en->time().frameCount();
    };
    host->startRoutine(waiter(worker, &waiterDone, &e));
    e.step(10);
    // 0.05 seconds are 3 frames, counted from frame 0. The bounds below let the waiter resume in
    // that same frame or in the next.
    EXPECT_EQ(workerDone, 3u);
    EXPECT_GE(waiterDone, workerDone);
    EXPECT_LE(waiterDone, workerDone + 1);
}

TEST_F(RoutineTest, AsyncOpWaitResumesOnceTheOperationIsDone) {
    auto op = std::make_shared<eng::AsyncOp>();
    std::uint64_t resumed = 0;
    // The lambda is called on the spot just to build the wait. It shares the operation with the
    // test, which can then finish it between two frames.
    host->startRoutine(waitThenMark([&] {
        eng::Wait w(eng::Wait::Kind::Op);
        w.op = op;
        return w;
    }(), &resumed, &e));
    e.step(5);
    EXPECT_EQ(resumed, 0u);
    op->finish();
    e.step();
    EXPECT_EQ(resumed, frame());
}

TEST_F(RoutineTest, ARoutineThatHidesItsOwnObjectIsStoppedSafely) {
    int after = 0;
    auto r = [](eng::SceneObject* self, int* n) -> Routine {
        co_await eng::nextFrame();
        // The routine is stopped while it is running. It carries on to its next await and is not
        // resumed from there, so the second count is never reached.
        self->setActive(false);
        ++*n;  // the step that stopped it still finishes
        co_await eng::nextFrame();
        ++*n;
    };
    host->startRoutine(r(&host->object(), &after));
    e.step(3);
    EXPECT_EQ(after, 1);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
    int n = 0;
    host->object().setActive(false);
    auto h = host->startRoutine(counter(&n));
    EXPECT_FALSE(h);
    // The body is not even entered; a start that went through would have counted once before
    // returning.
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(e.log().contains("Routine not started"));
}

Routine hideThenNest(eng::SceneObject* self, int* childTicks) {
    self->setActive(false);
    // The parent is already stopped here. A nested counter that began at all would count at once,
    // so 0 ticks means it never ran.
    co_await counter(childTicks);
}

TEST_F(RoutineTest, ANestedRoutineBegunAfterItsParentWasStoppedDoesNotRun) {
    int ticks = 0;
    host->startRoutine(hideThenNest(&host->object(), &ticks));
    e.step(3);
    EXPECT_EQ(ticks, 0) << "hiding the owner stopped the parent before it nested";
    EXPECT_EQ(e.routines().count(), 0u);
}

Routine destroyOwnerThenWait(eng::Engine* e, eng::SceneObject* owner, int* steps) {
    ++*steps;
    // Unlike destroy, this takes effect at once, in the middle of the routine's own step. The
    // routine still writes through its parameters afterwards, so its coroutine frame must last
    // until the next wait.
    e->destroyNow(owner);
    ++*steps;  // the step that destroyed its owner still finishes
    co_await eng::nextFrame();
    ++*steps;
}

TEST_F(RoutineTest, ARoutineThatDestroysItsOwnerAtOnceEndsAtItsNextWait) {
    int steps = 0;
    host->startRoutine(destroyOwnerThenWait(&e, &host->object(), &steps));
    EXPECT_EQ(steps, 2);
    // Checked before any step: the routine is already gone when the start call returns.
    EXPECT_EQ(e.routines().count(), 0u);
    e.step(3);
    EXPECT_EQ(steps, 2);
}

TEST_F(RoutineTest, ANestedRoutineThatDestroysTheOwnerEndsItselfAndItsParent) {
    int childSteps = 0;
    bool parentResumed = false;
    auto parent = [](eng::Engine* en, eng::SceneObject* owner, int* steps, bool* resumed) -> Routine {
        // This wait moves the destruction into a frame, so the owner vanishes while the engine is
        // resuming routines and not while it is starting one.
        co_await eng::nextFrame();
        co_await destroyOwnerThenWait(en, owner, steps);
        *resumed = true;
    };
    host->startRoutine(parent(&e, &host->object(), &childSteps, &parentResumed));
    e.step(4);
    EXPECT_EQ(childSteps, 2);
    EXPECT_FALSE(parentResumed);
    EXPECT_EQ(e.routines().count(), 0u);
}

TEST_F(RoutineTest, AConditionThatThrowsStopsItsRoutineAndTheFrameGoesOn) {
    bool resumed = false;
    int calls = 0;
    auto r = [](int* n, bool* after) -> Routine {
        // The return type is spelled out because a body that only throws would be deduced as void.
        co_await eng::until([n]() -> bool {
            ++*n;
            throw std::runtime_error("no result yet");
        });
        *after = true;
    };
    int other = 0;
    host->startRoutine(r(&calls, &resumed));
    // Started after the failing routine. One count at the start and three in the frames make 4, so
    // a frame cut short by the exception would show as a lower number.
    host->startRoutine(counter(&other));
    e.step(3);
    EXPECT_FALSE(resumed);
    EXPECT_EQ(calls, 1) << "asked once, then stopped";
    EXPECT_EQ(other, 4) << "the other routine kept running";
    EXPECT_TRUE(e.log().contains("no result yet"));
}

} // namespace
