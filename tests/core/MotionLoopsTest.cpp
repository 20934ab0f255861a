/*
 * Runs the looping motions for set numbers of frames and checks how far and how fast they go: the
 * two sways, the steady rotation and the random shake. Sways and shakes are judged by the lowest
 * and highest value that spread() saw, the rotation by its angle at chosen times. Several tests
 * switch the object off before adding the component, so that its fields are set before it wakes.
 */
#include "core/CoreComponents.h"
#include "core/MovingLoop.h"
#include "core/MovingLopUI.h"
#include "core/RotationLoop.h"
#include "core/ShakeRandom.h"
#include "engine/Json.h"
#include "engine/Template.h"
#include "engine/Tweens.h"
#include "engine/UiFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace {

class MotionLoopsTest : public test::UiFixture {
protected:
    MotionLoopsTest() { tap::registerCoreComponents(); }

    // Steps `frames` frames and gives the lowest and highest value `read` showed after them.
    template <class Read>
    std::pair<float, float> spread(int frames, Read read) {
        // `high` starts at minus infinity, so the first frame replaces both. `read` is called
        // twice a frame and must not change anything.
        float low = std::numeric_limits<float>::infinity(), high = -low;
        for (int i = 0; i < frames; ++i) {
            e.step();
            low = std::min(low, read());
            high = std::max(high, read());
        }
        return {low, high};
    }

    // Folds the angle into one positive turn, so that whole loops drop out. std::fmod keeps the
    // sign, so -90 stays -90 and needs the added 360 to become 270.
    static float turned(const eng::SceneObject& o) {
        const float r = std::fmod(o.localRotationZ(), 360.0f);
        return r < 0 ? r + 360 : r;
    }
};

TEST_F(MotionLoopsTest, MovingLoopSwaysWorldXAroundZeroAndKeepsYAndZ) {
    eng::SceneObject* parent = e.createObject("Stage");
    parent->setLocalPosition({10, 5, 0});
    eng::SceneObject* o = e.createObject("Cloud", parent);
    o->setLocalPosition({0, 1, 2});
    o->add<tap::MovingLoop>();
    // Speed 2 rad/s: one sway in about 3.1 s, so 10 s reach both ends.
    const auto [low, high] = spread(600, [&] { return o->worldPosition().x; });
    // The outer bounds leave room for float rounding. The inner ones, 2.95, allow for no frame
    // falling exactly on the peak.
    EXPECT_GE(low, -3.0001f);
    EXPECT_LE(high, 3.0001f);
    EXPECT_LT(low, -2.95f);
    EXPECT_GT(high, 2.95f);
    // Height and depth still come from the parent: 5 + 1 and 0 + 2. The parent's x of 10 has no
    // effect, as the sway sets the world x.
    EXPECT_FLOAT_EQ(o->worldPosition().y, 6);
    EXPECT_FLOAT_EQ(o->worldPosition().z, 2);
}

TEST_F(MotionLoopsTest, MovingLopUISwaysTheAnchoredXAndKeepsY) {
    eng::RectTransform* rt = box(*canvas(), "Arrow", {500, 700, 50, 50});
    auto* sway = rt->object().add<tap::MovingLopUI>();
    sway->range = 20;
    // The sway runs around 0 and not around the 500 where the arrow was placed.
    const auto [low, high] = spread(600, [&] { return rt->anchoredPosition().x; });
    EXPECT_GE(low, -20.001f);
    EXPECT_LE(high, 20.001f);
    EXPECT_LT(low, -19.5f);
    EXPECT_GT(high, 19.5f);
    EXPECT_FLOAT_EQ(rt->anchoredPosition().y, 700);
}

TEST_F(MotionLoopsTest, EachEnableMayTurnTheDirectionAndKeepsTheTurn) {
    eng::SceneObject* o = e.createObject("Cloud");
    auto* sway = o->add<tap::MovingLoop>();
    std::set<float> speeds;
    // At even odds per enable, twenty equal signs in a row would come up about once in 500,000
    // runs. The size must stay 2, since a turn changes the sign alone.
    for (int i = 0; i < 20; ++i) {
        o->setActive(false);
        o->setActive(true);
        speeds.insert(sway->speed);
        EXPECT_EQ(std::abs(sway->speed), 2);
    }
    EXPECT_EQ(speeds, (std::set<float>{-2, 2}));
}

TEST_F(MotionLoopsTest, ASwayOfSpeedZeroStaysWhereItIs) {
    eng::SceneObject* o = e.createObject("Cloud");
    o->setActive(false);
    o->setLocalPosition({7, 1, 0});
    o->add<tap::MovingLoop>()->speed = 0;
    eng::RectTransform* rt = box(*canvas(), "Arrow", {40, 60, 10, 10});
    rt->object().setActive(false);
    rt->object().add<tap::MovingLopUI>()->speed = 0;
    o->setActive(true);
    rt->object().setActive(true);
    e.step(30);
    // A sway that was still written would pull x to a point around 0, so staying at 7 shows that
    // speed 0 leaves the position untouched.
    EXPECT_TRUE(eng::nearlyEqual(o->localPosition(), {7, 1, 0}));
    EXPECT_FLOAT_EQ(rt->anchoredPosition().x, 40);
}

TEST_F(MotionLoopsTest, RotationLoopTurnsAFullCircleEveryTimePerLoop) {
    eng::SceneObject* o = e.createObject("Disc");
    o->setActive(false);
    o->add<tap::RotationLoop>()->timePerLoop = 2;
    o->setActive(true);
    e.step(30);  // a quarter of the first loop, at an even pace
    EXPECT_NEAR(turned(*o), 90, 1e-3);
    // 90 frames are now 1.5 s of a 2 s loop, three quarters of a turn.
    e.step(60);
    EXPECT_NEAR(turned(*o), 270, 1e-3);
    e.step(120);  // one loop later, the same place
    EXPECT_NEAR(turned(*o), 270, 1e-3);
}

TEST_F(MotionLoopsTest, ShakeRandomWaitsItsIntervalThenShakesWithinTheStrength) {
    eng::SceneObject* o = e.createObject("Sign");
    o->setActive(false);
    auto* shake = o->add<tap::ShakeRandom>();
    // Equal ends take the chance out of the wait: 0.5 s, or 30 frames, each time.
    shake->minTime = shake->maxTime = 0.5f;
    shake->strengthRotate = {0, 0, 20};
    o->setActive(true);
    e.step(30);  // the start and the wait
    EXPECT_FLOAT_EQ(o->localRotationZ(), 0);
    // A shake lasts 60 frames here. The first 59 must swing to both sides of 0, and the step after
    // them ends it.
    const auto [low, high] = spread(59, [&] { return o->localRotationZ(); });
    EXPECT_LT(low, 0);
    EXPECT_GT(high, 0);
    EXPECT_GE(low, -20.001f);
    EXPECT_LE(high, 20.001f);
    e.step();
    EXPECT_NEAR(o->localRotationZ(), 0, 1e-4) << "each shake ends where it began";
    e.step(15);
    EXPECT_NEAR(o->localRotationZ(), 0, 1e-4) << "then the next wait";
}

TEST_F(MotionLoopsTest, ShakeRandomKillsItsShakesWhenDestroyed) {
    eng::SceneObject* o = e.createObject("Sign");
    auto* shake = o->add<tap::ShakeRandom>();
    shake->minTime = shake->maxTime = 0.1f;
    // The wait of 0.1 s is over after some 6 frames, so frame 20 falls within a shake.
    e.step(20);
    ASSERT_TRUE(eng::tweens(e).isTweeningId(shake));
    // Kept as a bare address to look up tweens by; it is not dereferenced after the component is
    // gone.
    const void* id = shake;
    e.destroy(shake);
    e.step();
    EXPECT_FALSE(eng::tweens(e).isTweeningId(id));
    // The tween carries the component as its id but the object as its target. The object lives on,
    // so both lookups must come up empty.
    EXPECT_FALSE(eng::tweens(e).isTweeningTarget(*o));
    const float stopped = o->localRotationZ();
    e.step(30);
    // The shake stops at whatever angle it had; it is neither finished nor turned back.
    EXPECT_EQ(o->localRotationZ(), stopped);
}

TEST_F(MotionLoopsTest, TemplatesSetTheLoops) {
    eng::Json tree;
    ASSERT_TRUE(eng::parseJson(R"({"name": "Props", "children": [
        {"name": "Cloud", "components": [{"type": "MovingLoop", "range": 5, "speed": 1}]},
        {"name": "Arrow", "components": [{"type": "RectTransform"}, {"type": "MovingLopUI", "range": 7}]},
        {"name": "Disc", "components": [{"type": "RotationLoop", "timePerLoop": 4}]},
        {"name": "Sign", "components": [{"type": "ShakeRandom", "minTime": 1, "maxTime": 2, "timeShake": 0.5,
                                         "strengthRotate": [0, 0, 15]}]},
        {"name": "Bad", "components": [{"type": "ShakeRandom", "strengthRotate": [1, 2]}]}]})",
                               tree));
    eng::SceneObject* props = eng::Template("Props", tree).instantiate(e);
    EXPECT_FLOAT_EQ(props->find("Cloud")->get<tap::MovingLoop>()->range, 5);
    // The sign is left out, because waking may already have turned the direction.
    EXPECT_FLOAT_EQ(std::abs(props->find("Cloud")->get<tap::MovingLoop>()->speed), 1);
    EXPECT_FLOAT_EQ(props->find("Arrow")->get<tap::MovingLopUI>()->range, 7);
    EXPECT_FLOAT_EQ(props->find("Disc")->get<tap::RotationLoop>()->timePerLoop, 4);
    const auto* sign = props->find("Sign")->get<tap::ShakeRandom>();
    EXPECT_FLOAT_EQ(sign->minTime, 1);
    EXPECT_FLOAT_EQ(sign->maxTime, 2);
    EXPECT_FLOAT_EQ(sign->timeShake, 0.5f);
    EXPECT_TRUE(eng::nearlyEqual(sign->strengthRotate, {0, 0, 15}));
    // Two numbers are no vector, so the component keeps its default and the log names the field,
    // the object and the value.
    EXPECT_TRUE(eng::nearlyEqual(props->find("Bad")->get<tap::ShakeRandom>()->strengthRotate, {0, 0, 70}));
    EXPECT_TRUE(e.log().contains("strengthRotate of Props/Bad in Props is not [x, y, z]: [1,2]"));
}

} // namespace
