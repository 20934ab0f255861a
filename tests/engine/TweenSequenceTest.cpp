/*
 * Plays sequences of tweens, pauses and callbacks in a headless engine and checks what ran, in
 * which order and on which frame. A test builds a sequence, hands it to play by move and then
 * steps the engine; a step is a sixtieth of a second, so 0.5 seconds take 30 frames. Callbacks
 * made by mark write to a shared event list, and the box's position, scale and rotation show how
 * far the tweens got. The later tests end sequences early, by id, by target or by destroying what
 * they depend on.
 */
#include "CallLog.h"
#include "engine/TweenKinds.h"
#include "engine/TweenTo.h"
#include "engine/Tweens.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using eng::Ease;
using eng::Sequence;

// Gives a sequence a component as its owner, so that destroying the component can end it.
class Fader : public eng::Component {
public:
    float alpha = 1;
};

class TweenSequenceTest : public ::testing::Test {
protected:
    eng::Engine e{test::headless()};
    // Bound to the engine above, so e has to be declared first; the same holds for box.
    eng::Tweens& tw = eng::tweens(e);
    eng::SceneObject* box = e.createObject("Box");
    // What happened, with the frame it happened in.
    std::vector<std::pair<std::string, std::uint64_t>> events;

    // The name is copied into the callback, but the frame is read when the callback runs. It
    // writes through this, so it must not outlive the fixture.
    std::function<void()> mark(std::string what) {
        return [this, what] { events.emplace_back(what, e.time().frameCount()); };
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (auto& ev : events) out.push_back(ev.first);
        return out;
    }
    eng::Tween moveX(float to, double seconds, eng::TweenSettings s = {}) {
        // Replaces any ease the caller sets: linear motion lets tests work out positions from the
        // frame count.
        s.ease = Ease::Linear;
        return eng::moveLocalXTo(*box, to, seconds, std::move(s));
    }
    float x() const { return box->localPosition().x; }
};

TEST_F(TweenSequenceTest, IntervalAndCallbackLandOnExactFrames) {
    // One step first, so that the starting frame isn't simply the first one and the expected
    // frames have to be relative to begun.
    e.step();
    const std::uint64_t begun = e.time().frameCount();
    Sequence s({.onComplete = mark("done")});
    // The steps follow one another: the move fills 0 to 0.5, the pause ends at 0.75 with the
    // callback, and the scaling runs from there to 1.0. That puts the events 0, 30, 45 and 60
    // frames after the start.
    s.appendCallback(mark("first"))
        .append(eng::moveLocalYTo(*box, 1, 0.5, {.ease = Ease::Linear, .onComplete = mark("moved")}))
        .appendInterval(0.25)
        .appendCallback(mark("callback"))
        .append(eng::scaleTo(*box, 2.f, 0.25, {.ease = Ease::Linear}));
    EXPECT_DOUBLE_EQ(s.duration(), 1.0);
    tw.play(std::move(s));
    const std::vector<std::pair<std::string, std::uint64_t>> atStart{{"first", begun}};
    EXPECT_EQ(events, atStart) << "a callback at time 0 runs inside play";
    e.step(52);
    EXPECT_EQ(box->localPosition().y, 1);
    // The scaling starts at frame 45 and lasts 15 frames, so after 52 frames it is 7/15 of the way
    // from 1 to 2.
    EXPECT_NEAR(box->localScale().x, 1 + 7.f / 15, 1e-4f);
    e.step(20);
    const std::vector<std::pair<std::string, std::uint64_t>> expected{
        {"first", begun}, {"moved", begun + 30}, {"callback", begun + 45}, {"done", begun + 60}};
    EXPECT_EQ(events, expected);
    EXPECT_EQ(box->localScale().x, 2);
}

TEST_F(TweenSequenceTest, JoinRunsWithTheStepBeforeIt) {
    Sequence s;
    // The joined move starts together with the step before it and adds no length. The scaling
    // waits for both, so after 45 frames it is halfway, at 1.5.
    s.append(moveX(10, 0.5))
        .join(eng::moveLocalYTo(*box, 10, 0.5, {.ease = Ease::Linear}))
        .append(eng::scaleTo(*box, 2.f, 0.5, {.ease = Ease::Linear}));
    EXPECT_DOUBLE_EQ(s.duration(), 1.0);
    tw.play(std::move(s));
    e.step(15);
    EXPECT_NEAR(x(), 5, 1e-4f);
    EXPECT_NEAR(box->localPosition().y, 5, 1e-4f);
    EXPECT_EQ(box->localScale().x, 1);
    e.step(30);
    EXPECT_EQ(box->localPosition(), (eng::Vec3{10, 10, 0}));
    EXPECT_NEAR(box->localScale().x, 1.5f, 1e-4f);
}

TEST_F(TweenSequenceTest, LoopsStartOverFromTheStartValuesAndCompleteOnce) {
    int ends = 0;
    Sequence s({.loops = 3, .onComplete = mark("done")});
    // One loop is 30 frames, 15 of pause and 15 of movement. After 24 frames the move is 9/15
    // done, which gives x = 6.
    s.appendInterval(0.25).append(moveX(10, 0.25)).appendCallback([&] { ++ends; });
    tw.play(std::move(s));
    e.step(24);
    EXPECT_NEAR(x(), 6, 1e-4f);
    e.step(6);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(x(), 0) << "the next loop starts from the start values";
    e.step(6);
    EXPECT_EQ(x(), 0) << "before the tween's turn comes again";
    // Brings the total to 90 frames, exactly three loops. After the last one x stays at the end
    // value and isn't reset.
    e.step(54);
    EXPECT_EQ(ends, 3);
    EXPECT_EQ(names(), std::vector<std::string>{"done"});
    EXPECT_EQ(x(), 10);
}

TEST_F(TweenSequenceTest, EndlessCallbackLoopRunsUntilKilledById) {
    int blips = 0;
    Sequence s({.loops = eng::kInfiniteLoops, .id = "voice"});
    s.appendCallback([&] { ++blips; }).appendInterval(0.1);
    tw.play(std::move(s));
    EXPECT_EQ(blips, 1);
    e.step(60);
    // One blip came from play itself, and ten more follow in 60 frames at one every 6.
    EXPECT_EQ(blips, 11);
    EXPECT_TRUE(tw.isTweeningId("voice"));
    EXPECT_EQ(tw.killId("voice"), 1);
    e.step(60);
    EXPECT_EQ(blips, 11);
}

struct SequenceKillCase {
    bool complete;
    std::vector<std::string> expected;
    float expectedX, expectedY;
};

TEST_F(TweenSequenceTest, KillWithCompletionRunsTheRestOfTheLoopAndTheCompletion) {
    // Six of the first tween's 30 frames take x to 2. A plain kill leaves everything there, while
    // completion runs the remaining callbacks in order and sets the end values. Of the two loops
    // only the current one is finished, so the names appear once.
    const SequenceKillCase cases[] = {
        {false, {}, 2, 0},
        {true, {"between", "y done", "done"}, 10, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.complete ? "with completion" : "without");
        events.clear();
        box->setLocalPosition({});
        Sequence s({.loops = 2, .id = 9, .onComplete = mark("done")});
        s.append(moveX(10, 0.5))
            .appendCallback(mark("between"))
            .append(eng::moveLocalYTo(*box, 10, 0.5, {.onComplete = mark("y done")}));
        tw.play(std::move(s));
        e.step(6);
        EXPECT_EQ(tw.killId(9, c.complete), 1);
        EXPECT_EQ(names(), c.expected);
        EXPECT_NEAR(x(), c.expectedX, 1e-4f);
        EXPECT_EQ(box->localPosition().y, c.expectedY);
        // Steps well past the sequence's full length to show that nothing of it is left to run.
        e.step(120);
        EXPECT_EQ(names(), c.expected);
    }
}

TEST_F(TweenSequenceTest, KillTargetFindsTheSequenceByAnyOfItsTweens) {
    auto* other = e.createObject("Other");
    Sequence s({.onComplete = mark("done")});
    // The other object is touched only by the joined tween, yet killing by it counts as one and
    // stops the box's move too.
    s.append(moveX(10, 0.5)).join(eng::scaleTo(*other, 2.f, 1));
    tw.play(std::move(s));
    EXPECT_TRUE(tw.isTweeningTarget(*other));
    e.step(6);
    EXPECT_EQ(tw.killTarget(*other), 1);
    const float stopped = x();
    e.step(60);
    EXPECT_EQ(x(), stopped);
    EXPECT_TRUE(events.empty());
}

TEST_F(TweenSequenceTest, SequenceDiesSilentlyWhenATargetIsDestroyed) {
    auto* toast = e.createObject("Toast");
    Sequence s({.onComplete = mark("done")});
    s.append(eng::moveLocalYTo(*toast, 50, 2.5))
        .appendCallback(mark("onDone"))
        .append(moveX(1, 0.5));
    tw.play(std::move(s));
    // The toast goes after one second, in the middle of its 2.5 second move. The callback and the
    // box's move were still to come, so neither may happen.
    e.step(60);
    e.destroy(toast);
    e.step(200);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(x(), 0);
    EXPECT_EQ(tw.playingCount(), 0u);
}

TEST_F(TweenSequenceTest, CallbackKillingItsOwnSequence) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "with completion" : "without");
        events.clear();
        box->setLocalPosition({});
        Sequence s({.id = "self", .onComplete = mark("done")});
        s.append(moveX(1, 0.1))
            .appendCallback([&, complete] {
                mark("kill")();
                // The sequence is killed while it is running this very callback. With completion
                // the rest must follow once, without running "kill" again; without it, nothing
                // after this callback may run.
                tw.killId("self", complete);
            })
            .appendCallback(mark("after"))
            .append(eng::moveLocalYTo(*box, 10, 1));
        tw.play(std::move(s));
        e.step(120);
        const std::vector<std::string> expected =
            complete ? std::vector<std::string>{"kill", "after", "done"} : std::vector<std::string>{"kill"};
        EXPECT_EQ(names(), expected);
        EXPECT_EQ(box->localPosition().y, complete ? 10 : 0);
    }
}

TEST_F(TweenSequenceTest, CallbackDestroyingALaterTargetStopsTheSequenceEvenWhenJumpingToTheEnd) {
    for (bool jump : {false, true}) {
        SCOPED_TRACE(jump ? "killed with completion" : "played");
        events.clear();
        auto* doomed = e.createObject("Doomed");
        Sequence s({.id = "seq", .onComplete = mark("done")});
        s.append(moveX(1, 0.1))
            .appendCallback([&, doomed] { e.destroyNow(doomed); })
            .append(eng::scaleTo(*doomed, 2.f, 0.5));
        tw.play(std::move(s));
        // No frame has passed yet, so it is the jump to the end that runs the destroying callback.
        // Completion must then stop there, and "done" stays out even though it was asked for.
        if (jump) tw.killId("seq", true);
        e.step(60);
        EXPECT_TRUE(events.empty());
        EXPECT_EQ(tw.playingCount(), 0u);
    }
}

TEST_F(TweenSequenceTest, SequenceOfCallbacksDiesWithItsOwner) {
    Fader* owner = box->add<Fader>();
    int blips = 0;
    // Callbacks and pauses have no target of their own, so the owner set here is what ties the
    // sequence to a lifetime.
    Sequence s({.loops = eng::kInfiniteLoops, .target = owner});
    s.appendCallback([&] { ++blips; }).appendInterval(0.1);
    tw.play(std::move(s));
    EXPECT_TRUE(tw.isTweeningTarget(*owner));
    e.step(12);
    e.destroy(owner);
    e.step();
    // Counted after the step that follows the destruction, so the test doesn't depend on whether a
    // blip falls on that frame.
    const int atDestroy = blips;
    e.step(60);
    EXPECT_EQ(blips, atDestroy);
    EXPECT_EQ(tw.playingCount(), 0u);
}

TEST_F(TweenSequenceTest, SequenceBuiltForAnOwnerDestroyedBeforeItPlaysNeverRuns) {
    Fader* owner = e.createObject("Owner")->add<Fader>();
    int blips = 0;
    Sequence s({.loops = eng::kInfiniteLoops, .target = owner, .onComplete = mark("done")});
    s.appendCallback([&] { ++blips; }).appendInterval(0.1);
    // Destroying the object takes its component along, so the sequence's owner is gone before
    // play. Even the callback at time 0, which play would otherwise run, must not be called.
    e.destroyNow(&owner->object());
    tw.play(std::move(s));
    e.step(12);
    EXPECT_EQ(blips, 0);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(tw.playingCount(), 0u);
}

TEST_F(TweenSequenceTest, EndlessPartsAreCutToOneLoopWithAWarning) {
    eng::LogCapture cap;
    int runs = 0;
    // An endless loop of zero length would have no point at which play could stop repeating it, so
    // it is cut to a single run.
    Sequence empty({.loops = eng::kInfiniteLoops});
    empty.appendCallback([&] { ++runs; });
    tw.play(std::move(empty));
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(cap.contains("endless sequence with no length"));

    Sequence spin({.onComplete = mark("done")});
    // An endless tween would leave the steps after it without a start time. The warning comes as
    // it is appended, before play, and the sequence gets the length of one turn.
    spin.append(eng::rotateZBy(*box, 360, 1, {.ease = Ease::Linear, .loops = eng::kInfiniteLoops}));
    EXPECT_TRUE(cap.contains("endless tween inside a sequence"));
    EXPECT_DOUBLE_EQ(spin.duration(), 1.0);
    tw.play(std::move(spin));
    e.step(60);
    EXPECT_EQ(names(), std::vector<std::string>{"done"});
    EXPECT_EQ(box->localRotationZ(), 360);
    EXPECT_EQ(runs, 1);
}

TEST_F(TweenSequenceTest, DelayHoldsTheWholeSequence) {
    Sequence s({.delay = 0.5});
    s.appendCallback(mark("go")).append(moveX(10, 0.5));
    tw.play(std::move(s));
    // One frame short of the delay. The callback at time 0 waits with the rest, but the sequence
    // already counts as tweening the box.
    e.step(29);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(tw.isTweeningTarget(*box));
    e.step();
    EXPECT_EQ(names(), std::vector<std::string>{"go"});
    e.step(30);
    EXPECT_EQ(x(), 10);
}

} // namespace
