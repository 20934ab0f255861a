/*
 * Checks what receivers do on a beat: a lamp that pops in scale, an animator trigger and a
 * recorder of tempos. The pop tests call Tick() directly and then step frame by frame, at 60
 * frames a second, comparing the scale with the rest and peak values. The last test sends beats
 * through a signal instead, and reaches each receiver through the ITickable interface without
 * knowing its component type.
 */
#include "TriggerFixture.h"

#include "core/ITickable.h"
#include "core/ImageScaleTick.h"
#include "engine/Animator.h"
#include "engine/ComponentTypes.h"
#include "engine/Signal.h"
#include "engine/Tweens.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Notes the tempo of every beat it gets.
struct TempoRecorder : eng::Component, tap::ITickable {
    void Tick(int bpm) override { heard.push_back(bpm); }
    std::vector<int> heard;
};

class TriggerBeatTest : public test::TriggerFixture {
protected:
    TriggerBeatTest() {
        // The test framework makes a new fixture for each test, while the type table is shared by
        // them. The static runs the lambda once per process, so the type is added only once.
        static const bool registered = [] {
            eng::ComponentTypes::add<TempoRecorder>("TriggerBeatTest.TempoRecorder");
            return true;
        }();
        (void)registered;
    }

    // A lamp at rest scale 0.8 that pops to 1.2 over 0.5 s and back.
    eng::SceneObject* lamp() {
        return build(R"({"name": "Lamp", "scale": [0.8, 0.8, 1],
            "components": [{"type": "ImageScaleTick", "scale": [1.2, 1.2], "time": 0.5}]})");
    }

    static float x(const eng::SceneObject* o) { return o->localScale().x; }
};

TEST_F(TriggerBeatTest, APopGrowsToItsScaleOverItsTimeAndReturnsOverAsLong) {
    eng::SceneObject* o = lamp();
    auto* pop = o->get<tap::ImageScaleTick>();
    EXPECT_FLOAT_EQ(pop->restScale.x, 0.8f);
    EXPECT_FLOAT_EQ(pop->restScale.y, 0.8f);
    EXPECT_EQ(o->localScale(), (eng::Vec3{0.8f, 0.8f, 1})) << "no beat yet";

    pop->Tick(100);
    // The beat itself puts the lamp at its rest scale, before any frame runs. The z scale goes
    // from 1 to 0, as the target has only x and y, and it stays 0 after the pop.
    EXPECT_EQ(o->localScale(), (eng::Vec3{0.8f, 0.8f, 0}));
    float last = x(o);
    // Growing takes 0.5 s, which is 30 frames. The first 29 must rise strictly and stay below 1.2;
    // the 30th, stepped after the loop, arrives there.
    for (int frame = 0; frame < 29; ++frame) {
        engine.step();
        EXPECT_GT(x(o), last) << "frame " << frame;
        EXPECT_LT(x(o), 1.2f) << "frame " << frame;
        last = x(o);
    }
    engine.step();
    EXPECT_TRUE(eng::nearlyEqual(o->localScale(), {1.2f, 1.2f, 0}, 1e-3f));

    engine.step(2);
    EXPECT_LT(x(o), 1.2f) << "on its way back";
    EXPECT_GT(x(o), 1.0f);
    // With the two steps above this makes 31 frames for a return of 30, so the tween has ended and
    // the scale is exactly the rest value.
    engine.step(29);
    EXPECT_EQ(o->localScale(), (eng::Vec3{0.8f, 0.8f, 0}));
    EXPECT_FALSE(eng::tweens(engine).isTweeningTarget(*o));
}

TEST_F(TriggerBeatTest, ABeatMidPopStartsAgainFromRest) {
    eng::SceneObject* o = lamp();
    auto* pop = o->get<tap::ImageScaleTick>();
    pop->Tick(100);
    engine.step(15);
    const float midway = x(o);
    // Frame 15 is half of the way up, where a linear pop would be at 0.8 + 0.4 / 2 = 1.0. The pop
    // is past that, so it eases out, and `midway` is well clear of the rest scale.
    ASSERT_GT(midway, 1.0f);

    pop->Tick(100);
    EXPECT_EQ(o->localScale(), (eng::Vec3{0.8f, 0.8f, 0}));
    engine.step();
    EXPECT_GT(x(o), 0.8f);
    // If the first pop were still running, it would push the scale beyond `midway` in this frame.
    EXPECT_LT(x(o), midway);
}

TEST_F(TriggerBeatTest, EveryReceiverOfABeatListGetsTheTempo) {
    eng::SceneObject* root = build(R"({"name": "Stage", "children": [
        {"name": "Ear", "components": [{"type": "TriggerBeatTest.TempoRecorder"}]},
        {"name": "Lamp", "components": [{"type": "ImageScaleTick", "scale": [2, 2]}]},
        {"name": "Dancer", "components": [{"type": "Animator", "controller": "res:anim/rig"},
            {"type": "AnimationTick", "animators": ["#/Dancer"], "triggerName": "Hit"}]}]})");
    // Subscribed as a beat clock does: the receiver found on each object of its list.
    eng::Signal<int> beat;
    for (const char* name : {"Ear", "Lamp", "Dancer"}) {
        eng::SceneObject* o = root->find(name);
        // Looked up by interface, so the same line finds a TempoRecorder, an ImageScaleTick and an
        // AnimationTick.
        tap::ITickable* receiver = o->get<tap::ITickable>();
        ASSERT_NE(receiver, nullptr) << name;
        // Owned by the receiving component, so the signal drops it with the component.
        beat.connect(dynamic_cast<eng::Component&>(*receiver), eng::SlotKey::of(receiver, &tap::ITickable::Tick),
                     [receiver](int bpm) { receiver->Tick(bpm); });
    }

    beat.emit(128);
    beat.emit(96);
    EXPECT_EQ(root->find("Ear")->get<TempoRecorder>()->heard, (std::vector<int>{128, 96}));
    // Checked before the step, which would let the animator use the trigger up.
    EXPECT_TRUE(root->find("Dancer")->get<eng::Animator>()->getBool("Hit"));
    engine.step();
    // The tree gives this lamp no scale of its own, so it rests at 1 and one frame of the pop
    // takes it above that.
    EXPECT_GT(root->find("Lamp")->localScale().x, 1.0f);
}

} // namespace
