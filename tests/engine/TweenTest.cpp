/*
 * Plays tweens on a headless engine and checks, frame by frame, what they write, when they
 * complete and what a kill does. A tween description, such as a move or a scale, goes to the
 * engine's tween service through play, and engine steps then advance it at 60 frames a second, so
 * 0.5 s is 30 steps. Completion callbacks mostly add to one counter in the fixture, which is
 * compared along with the object's position, scale or rotation. The last test builds its own
 * engine and covers a component queued for destruction.
 */
#include "CallLog.h"
#include "engine/TweenKinds.h"
#include "engine/TweenTo.h"
#include "engine/Tweens.h"

#include <gtest/gtest.h>

namespace {

using eng::Ease;
using eng::LoopType;
using eng::Vec3;

// A component with a plain value, like an image's alpha.
class Fader : public eng::Component {
public:
    float alpha = 1;
};

// Destroys an object in the step phase of a chosen frame, before tweens advance.
class Destroyer : public eng::Component {
public:
    Destroyer(eng::SceneObject* victim, std::uint64_t frame) : victim_(victim), frame_(frame) {}

protected:
    void onStep() override {
        // Equality limits the request to one frame. The destroy is queued rather than immediate,
        // so the victim can still exist when tweens advance in that frame, and they have to notice
        // the queued state.
        if (engine().time().frameCount() == frame_) engine().destroy(victim_.get());
    }

private:
    eng::Ref<eng::SceneObject> victim_;
    std::uint64_t frame_;
};

// Google Test builds a new fixture for each test, so the engine, the box and the count start fresh
// there. Cases looped inside one test share them and have to reset what the previous case left.
class TweenTest : public ::testing::Test {
protected:
    // Must stay the first member: members are initialised in declaration order, and the tween
    // service and the box below are both obtained from it.
    eng::Engine e{test::headless()};
    eng::Tweens& tw = eng::tweens(e);
    eng::SceneObject* box = e.createObject("Box");
    int completions = 0;

    // Captures the fixture, so all tweens given this callback add to the same counter.
    std::function<void()> countCompletion() {
        return [this] { ++completions; };
    }
    float x() const { return box->localPosition().x; }
    // Only the end is passed. The start is the x the box has when the tween begins, so a looping
    // test has to put the box back first.
    eng::Tween moveX(float to, double seconds, eng::TweenSettings s = {}) {
        return eng::moveLocalXTo(*box, to, seconds, std::move(s));
    }
};

// The scale goes from 1 to 2 in 30 frames. After 15 of them out-quad gives 1 - 0.5 * 0.5 = 0.75,
// hence 1.75. Frame 29 must not complete yet, and frame 30 must land exactly on 2, without
// rounding error.
TEST_F(TweenTest, OutQuadByDefaultReachingTheEndOnItsLastFrameAndCompletingOnce) {
    tw.play(eng::scaleTo(*box, 2.f, 0.5, {.onComplete = countCompletion()}));
    e.step(15);
    EXPECT_FLOAT_EQ(box->localScale().x, 1.75f) << "half way through out-quad is 3/4 of the way";
    e.step(14);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(tw.isTweeningTarget(*box));
    e.step();
    EXPECT_EQ(box->localScale(), (Vec3{2, 2, 2}));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tw.isTweeningTarget(*box));
    // Stepping past the end shows that a finished tween is dropped and cannot call back again.
    e.step(10);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tw.playingCount(), 0u);
}

// byId picks killId over killTarget, and complete is passed on to ask for the end value and the
// callback.
struct KillCase {
    const char* name;
    bool byId;
    bool complete;
    float expectedX;
    int expectedCompletions;
};

TEST_F(TweenTest, KillByTargetOrIdWithAndWithoutCompletion) {
    const KillCase cases[] = {
        {"target, no completion", false, false, 5, 0},
        {"target, completion", false, true, 10, 1},
        {"id, no completion", true, false, 5, 0},
        {"id, completion", true, true, 10, 1},
    };
    auto* other = e.createObject("Other");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        completions = 0;
        box->setLocalPosition({});
        other->setLocalPosition({});
        tw.play(moveX(10, 1, {.ease = Ease::Linear, .id = "slide", .onComplete = countCompletion()}));
        // Another target and another id, so neither way of killing may touch this tween.
        tw.play(eng::moveLocalXTo(*other, 10, 1, {.ease = Ease::Linear, .id = 7}));
        // This is half of the 60 frames, so linear x is 5. A kill without completion leaves it
        // there; one with completion jumps to 10 and calls back once.
        e.step(30);
        const int killed = c.byId ? tw.killId("slide", c.complete) : tw.killTarget(*box, c.complete);
        EXPECT_EQ(killed, 1);
        EXPECT_NEAR(x(), c.expectedX, 1e-4f);
        EXPECT_EQ(completions, c.expectedCompletions);
        EXPECT_FALSE(tw.isTweeningTarget(*box));
        EXPECT_FALSE(tw.isTweeningId("slide"));
        // With the 30 frames before, this outlasts the other tween's 60, so it has ended before
        // the next case starts a new one on the same object.
        e.step(60);
        EXPECT_NEAR(x(), c.expectedX, 1e-4f) << "a killed tween writes no more";
        EXPECT_EQ(completions, c.expectedCompletions);
        EXPECT_EQ(other->localPosition().x, 10) << "the other tween ran on";
    }
}

// Four tweens on one target differ only in their id: a pointer, a number, a text and none. The
// empty id does not even match the tween without an id, so that one is left after the three kills.
TEST_F(TweenTest, IdsMatchByValueAndAnEmptyIdMatchesNothing) {
    Fader* f = box->add<Fader>();
    tw.play(moveX(1, 1, {.id = f}));
    tw.play(moveX(1, 1, {.id = 3}));
    tw.play(moveX(1, 1, {.id = std::string("toast")}));
    tw.play(moveX(1, 1));
    // The id was given as a Fader pointer and is looked up as a const void pointer: the address
    // decides, not the static type.
    EXPECT_TRUE(tw.isTweeningId(static_cast<const void*>(f)));
    EXPECT_FALSE(tw.isTweeningId(4));
    EXPECT_FALSE(tw.isTweeningId(eng::TweenId()));
    EXPECT_EQ(tw.killId(eng::TweenId()), 0);
    EXPECT_EQ(tw.killId("toast"), 1) << "a literal and a string are the same text id";
    EXPECT_EQ(tw.killId(3), 1);
    EXPECT_EQ(tw.killId(f), 1);
    EXPECT_EQ(tw.playingCount(), 1u);
}

// play writes the end value, runs the callback and only then returns. The callback therefore reads
// -10 already, and the returned handle is no longer playing. A tween started inside the callback
// leaves x at -10 until the engine steps.
TEST_F(TweenTest, ZeroDurationAppliesItsEndAndCompletesInsideTheCall) {
    std::vector<float> seenAtCompletion;
    // Move at once off to -10, then come back over half a second.
    auto handle = tw.play(moveX(-10, 0, {.onComplete = [&] {
        seenAtCompletion.push_back(x());
        tw.play(moveX(0, 0.5, {.ease = Ease::InOutBounce, .onComplete = countCompletion()}));
    }}));
    EXPECT_EQ(x(), -10);
    EXPECT_EQ(seenAtCompletion, std::vector<float>{-10});
    EXPECT_FALSE(handle.playing());
    EXPECT_TRUE(tw.isTweeningTarget(*box)) << "the tween its completion started";
    e.step(30);
    EXPECT_EQ(x(), 0);
    EXPECT_EQ(completions, 1);

    // Negative durations count as zero; a delay still holds a zero-duration tween back.
    tw.play(eng::scaleTo(*box, 3.f, -1));
    EXPECT_EQ(box->localScale().x, 3);
    tw.play(eng::scaleTo(*box, 4.f, 0, {.delay = 0.5}));
    // The delay is 30 frames: 29 of them leave the scale at 3, and the 30th ends the delay and
    // applies 4 at once.
    e.step(29);
    EXPECT_EQ(box->localScale().x, 3);
    e.step();
    EXPECT_EQ(box->localScale().x, 4);
}

// The box is moved to 6 in frame 10 of a 30-frame delay. Had the start been read in play, it would
// be 0 and the half-way value 5; read when the delay ends, it gives 6 + (10 - 6) / 2 = 8.
TEST_F(TweenTest, DelayedTweenReadsItsStartValueWhenTheDelayEnds) {
    tw.play(moveX(10, 0.5, {.ease = Ease::Linear, .delay = 0.5}));
    e.step(10);
    box->setLocalPosition({6, 0, 0});
    e.step(20);
    EXPECT_EQ(x(), 6) << "nothing moves during the delay";
    e.step(15);
    EXPECT_NEAR(x(), 8, 1e-4f) << "half way from where it was when the delay ended";
    e.step(15);
    EXPECT_EQ(x(), 10);
}

struct DestroyCase {
    const char* name;
    std::function<void(eng::Engine&, eng::SceneObject&)> destroy;
};

TEST_F(TweenTest, TweenOnADestroyedTargetNeverCompletes) {
    const DestroyCase cases[] = {
        {"destroyed at the end of the frame", [](eng::Engine& en, eng::SceneObject& o) { en.destroy(&o); }},
        {"destroyed at once", [](eng::Engine& en, eng::SceneObject& o) { en.destroyNow(&o); }},
        {"parent destroyed", [](eng::Engine& en, eng::SceneObject& o) { en.destroy(o.parent()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        completions = 0;
        // Held through a Ref because the third case destroys the parent before the loop body ends.
        eng::Ref<eng::SceneObject> parent = e.createObject("Parent");
        auto* target = e.createObject("Toast", parent.get());
        Fader* fader = target->add<Fader>();
        tw.play(eng::moveLocalYTo(*target, 50, 2.5, {.onComplete = countCompletion()}));
        tw.play(eng::tweenTo(*fader, [fader] { return fader->alpha; }, [fader](float a) { fader->alpha = a; }, 0.f,
                             1, {.onComplete = countCompletion()}));
        e.step(10);
        // The first and third cases only queue the destruction, while the second carries it out
        // here, so target must not be used after this call.
        c.destroy(e, *target);
        EXPECT_EQ(tw.killTarget(*parent, true), 0) << "nothing tweens the parent itself";
        // 200 frames outlast both tweens, which take 150 and 60, so a callback that was merely
        // late would be counted too.
        e.step(200);
        EXPECT_EQ(completions, 0);
        EXPECT_EQ(tw.playingCount(), 0u);
        e.destroyNow(parent.get());
    }
}

TEST_F(TweenTest, TargetOrParentDestroyedInTheFrameItWouldCompleteDiesSilently) {
    for (bool parentGoes : {false, true}) {
        SCOPED_TRACE(parentGoes ? "parent" : "target");
        eng::Ref<eng::SceneObject> parent = e.createObject("Parent");
        auto* toast = e.createObject("Toast", parent.get());
        e.step();
        auto* runner = e.createObject("Runner");
        // The tween takes 0.5 s, or 30 frames, so the current frame count plus 30 is the frame in
        // which it would complete.
        runner->add<Destroyer>(parentGoes ? parent.get() : toast, e.time().frameCount() + 30);
        tw.play(eng::scaleTo(*toast, 0.f, 0.5, {.onComplete = countCompletion()}));
        e.step(40);
        // The count is not reset between the two passes; it has to stay zero through both.
        EXPECT_EQ(completions, 0);
        e.destroy(parent.get());
        e.destroy(runner);
    }
}

TEST_F(TweenTest, KillWithCompletionOnADestroyQueuedTargetDoesNotComplete) {
    tw.play(moveX(10, 1, {.onComplete = countCompletion()}));
    e.destroy(box);
    // The box is still there to be passed, as its destruction waits for the step. Being queued is
    // enough to make the kill skip the callback and count nothing.
    EXPECT_EQ(tw.killTarget(*box, true), 0);
    e.step();
    EXPECT_EQ(completions, 0);
}

// The scaled tween needs 30 frames of running time: 6 before the halt and 24 after it. The 60
// frames in between add nothing to it but are plenty for the unscaled one.
TEST_F(TweenTest, TimeScaleZeroHaltsScaledTweensButNotUnscaledOnes) {
    auto* other = e.createObject("Other");
    tw.play(moveX(10, 0.5, {.onComplete = countCompletion()}));
    tw.play(eng::moveLocalXTo(*other, 10, 0.5, {.unscaled = true}));
    e.step(6);
    const float halted = x();
    e.time().setTimeScale(0);
    e.step(60);
    EXPECT_EQ(x(), halted);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(other->localPosition().x, 10);
    e.time().setTimeScale(1);
    e.step(24);
    EXPECT_EQ(completions, 1);
}

struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    int frames;
    float expectedX;
    bool completed;
};

// One loop is 30 frames. Frame 36 of a yoyo is 6 frames into the way back, so 10 - 2 = 8. Frame
// 615 is 20 whole loops and 15 frames; 20 is even, so it moves forward again and is at 5. On the
// border between two restart loops, frame 30, the value is already the start of the next loop.
TEST_F(TweenTest, LoopsRestartOrYoyoAndCompleteAfterTheLast) {
    // 0 -> 10 over 0.5 s, linear.
    const LoopCase cases[] = {
        {"restart, mid second loop", 2, LoopType::Restart, 45, 5, false},
        {"restart, start of second loop", 2, LoopType::Restart, 30, 0, false},
        {"restart, end", 2, LoopType::Restart, 60, 10, true},
        {"yoyo, on the way back", 2, LoopType::Yoyo, 36, 8, false},
        {"yoyo, even count ends on the start", 2, LoopType::Yoyo, 60, 0, true},
        {"yoyo, odd count ends on the end", 3, LoopType::Yoyo, 90, 10, true},
        {"endless yoyo", eng::kInfiniteLoops, LoopType::Yoyo, 615, 5, false},
        {"zero loops play once", 0, LoopType::Restart, 30, 10, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        completions = 0;
        box->setLocalPosition({});
        tw.play(moveX(10, 0.5,
                      {.ease = Ease::Linear, .loops = c.loops, .loopType = c.type, .onComplete = countCompletion()}));
        e.step(c.frames);
        EXPECT_NEAR(x(), c.expectedX, 1e-3f);
        EXPECT_EQ(completions, c.completed ? 1 : 0);
        // Ends the cases that have not completed, above all the endless one, which would otherwise
        // go on writing x during the next case.
        tw.killTarget(*box);
    }
}

// A quarter of the first loop gives 30 + 90 = 120. Each loop begins at 30 again instead of adding
// up, so 60 frames later the angle is the same.
TEST_F(TweenTest, EndlessSpinTurnsByThreeSixtyFromItsStartEachLoop) {
    box->setLocalRotationZ(30);
    tw.play(eng::rotateZBy(*box, 360, 1, {.ease = Ease::Linear, .loops = 10000, .onComplete = countCompletion()}));
    e.step(15);
    EXPECT_NEAR(box->localRotationZ(), 120, 1e-3f);
    e.step(60);
    EXPECT_NEAR(box->localRotationZ(), 120, 1e-3f) << "one loop later, same place";
    // Completing by a kill jumps to the end of one loop, 30 + 360 = 390, whatever the number of
    // loops left. The angle is not wrapped into one turn.
    tw.killTarget(*box, true);
    EXPECT_EQ(box->localRotationZ(), 390);
    EXPECT_EQ(completions, 1);
}

// Both tweens write x in each frame, in the order they were played. At frame 15 the older writes
// 2.5 and the newer then overwrites it with -5. At frame 45 only the older is left, at 45 / 60 *
// 10 = 7.5.
TEST_F(TweenTest, NewerTweenOnTheSameTargetWritesLastWithoutCancellingTheOlder) {
    tw.play(moveX(10, 1, {.ease = Ease::Linear, .onComplete = countCompletion()}));
    tw.play(moveX(-10, 0.5, {.ease = Ease::Linear}));
    e.step(15);
    EXPECT_NEAR(x(), -5, 1e-4f);
    e.step(15);
    EXPECT_EQ(x(), -10);
    e.step(15);
    EXPECT_NEAR(x(), 7.5f, 1e-4f) << "the older one writes again once the newer one ended";
    e.step(15);
    EXPECT_EQ(completions, 1);
}

// Deactivating an object stops neither the writes nor the callback. Code that hides an object has
// to kill its tweens if they should not finish.
TEST_F(TweenTest, TweensRunOnInactiveObjects) {
    tw.play(moveX(10, 0.5, {.onComplete = countCompletion()}));
    box->setActive(false);
    e.step(30);
    EXPECT_EQ(x(), 10);
    EXPECT_EQ(completions, 1);
}

// The callback runs while the service is advancing its tweens, so killing and playing there must
// not upset that pass. The tween counts as ended before its callback runs, which is why its own id
// finds nothing.
TEST_F(TweenTest, CompletionMayKillAndStartTweensIncludingItself) {
    auto* other = e.createObject("Other");
    int otherCompletions = 0;
    tw.play(eng::moveLocalXTo(*other, 10, 1, {.onComplete = [&] { ++otherCompletions; }}));
    tw.play(moveX(10, 0.5, {.id = "self", .onComplete = [&] {
        ++completions;
        EXPECT_EQ(tw.killId("self", true), 0) << "already ended";
        EXPECT_EQ(tw.killTarget(*other), 1);
        tw.play(eng::scaleTo(*box, 2.f, 0.5));
        tw.play(eng::scaleTo(*box, 3.f, 0));
    }}));
    e.step(30);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(otherCompletions, 0);
    EXPECT_EQ(box->localScale().x, 3) << "the zero-duration one applied inside its call";
    e.step();
    EXPECT_GT(box->localScale().x, 1) << "the other one moves from the next frame";
    // Frame 30 of the longer scale tween, which by now has overwritten the 3 and reached its own
    // end.
    e.step(29);
    EXPECT_EQ(box->localScale().x, 2);
}

TEST_F(TweenTest, TweenStartedByACompletionDuringAKillSurvivesTheKill) {
    // A press: down, then back up on completion.
    tw.play(eng::moveLocalYTo(*box, -0.18f, 0.1, {.onComplete = [&] {
        tw.play(eng::moveLocalYTo(*box, 0, 0.1, {.onComplete = countCompletion()}));
    }}));
    e.step(2);
    // The kill completes the press, whose callback plays a new tween on the same target. Only the
    // tweens present when the kill began are ended, so it returns 1 and the way back runs its 6
    // frames.
    EXPECT_EQ(tw.killTarget(*box, true), 1);
    EXPECT_EQ(box->localPosition().y, -0.18f);
    EXPECT_TRUE(tw.isTweeningTarget(*box));
    e.step(6);
    EXPECT_EQ(box->localPosition().y, 0);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, HandleKillsItsOwnTweenOnly) {
    auto first = tw.play(moveX(10, 1, {.onComplete = countCompletion()}));
    auto second = tw.play(eng::scaleTo(*box, 2.f, 1));
    // The end value and the callback arrive inside this call, without a step.
    first.kill(true);
    EXPECT_EQ(x(), 10);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(first.playing());
    EXPECT_TRUE(second.playing());
    // The tween is already gone, so a second kill through the same handle is harmless and does not
    // call back again.
    first.kill(true);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, GenericTweensOverComponentValues) {
    Fader* f = box->add<Fader>();
    auto get = [f] { return f->alpha; };
    auto set = [f](float a) { f->alpha = a; };
    // No getter is needed as the start is given: 0 replaces the fader's alpha of 1 inside play.
    tw.play(eng::tweenFromTo<float>(*f, set, 0, 1, 0.5, {.ease = Ease::Linear}));
    EXPECT_EQ(f->alpha, 0) << "the start is written at once";
    e.step(30);
    EXPECT_EQ(f->alpha, 1);
    // The end is relative to the value the getter returns, so 1 - 0.25 = 0.75.
    tw.play(eng::tweenBy(*f, get, set, -0.25f, 0.5));
    e.step(30);
    EXPECT_EQ(f->alpha, 0.75f);
    EXPECT_EQ(tw.killTarget(*box), 0) << "a component's tween is not its object's";
}

// The child's local position has to end at ((1 - 3) / 2, (1 + 2) / 2) = (-1, 1.5) to stand at (1,
// 1) in the world, so writing the world point as the local one would fail here.
TEST_F(TweenTest, WorldPositionTweenLandsOnTheWorldPointUnderAMovedParent) {
    auto* parent = e.createObject("Stage");
    parent->setLocalPosition({3, -2, 0});
    parent->setLocalScale({2, 2, 1});
    auto* child = e.createObject("Background", parent);
    tw.play(eng::moveWorldTo(*child, {1, 1, 0}, 0.5));
    e.step(30);
    EXPECT_TRUE(eng::nearlyEqual(child->worldPosition(), {1, 1, 0}));
}

TEST_F(TweenTest, ATweenWithNothingToMoveIsRefusedWithALogLine) {
    eng::LogCapture cap;
    auto handle = tw.play(eng::Tween{});
    EXPECT_FALSE(handle.playing());
    EXPECT_TRUE(cap.contains("no target or motion"));
    e.step();
}

} // namespace

namespace {

class TweenOwner : public eng::Component {
public:
    float value = 0;
};

// The tween lasts a single frame at 60 a second, so it would complete in the first step. Only the
// component is queued here, not the object it sits on, and that must already stop the callback.
TEST(TweenComponentTarget, DiesSilentlyOnceItsComponentIsQueuedForDestruction) {
    eng::Engine e;
    auto* owner = e.createObject("Owner")->add<TweenOwner>();
    bool completed = false;
    eng::tweens(e).play(eng::tweenTo<float>(
        *owner, [owner] { return owner->value; }, [owner](float v) { owner->value = v; }, 1.0f, 1.0 / 60,
        {.onComplete = [&] { completed = true; }}));
    e.destroy(owner);
    e.step(3);
    EXPECT_FALSE(completed);
    EXPECT_EQ(eng::tweens(e).playingCount(), 0u);
}

} // namespace
