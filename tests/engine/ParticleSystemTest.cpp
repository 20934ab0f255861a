/*
 * Drives particle systems frame by frame in a headless engine and compares the live particles with
 * counts, positions and colours worked out by hand. Most tests take a quiet emitter from the
 * fixture, change a few settings, start it with play() or emit(), then step the engine. play() and
 * emit() act at once, while rate, motion and ageing need steps. Other tests cover starting through
 * activation and creation from a template.
 */
#include "engine/ComponentTypes.h"
#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/ParticleSystem.h"
#include "engine/Template.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using eng::ParticleSystem;

class ParticleSystemTest : public ::testing::Test {
protected:
    // An emitter at `at` that waits for play(): no rate, no spread, no fading unless asked.
    ParticleSystem* emitter(eng::Vec3 at = {}) {
        eng::SceneObject* o = e.createObject("Sparks");
        o->setLocalPosition(at);
        auto* p = o->add<ParticleSystem>();
        p->settings().playOnEnable = false;
        p->settings().rate = 0;
        p->settings().spread = 0;
        p->settings().fadeOut = false;
        return p;
    }

    eng::Engine e;  // 1/60 s frames
};

TEST_F(ParticleSystemTest, ABurstLeavesAtOnceAndARateKeepsEmitting) {
    ParticleSystem* p = emitter();
    p->settings().burst = 5;
    p->settings().rate = 30;
    p->settings().lifetime = 10;
    e.step();
    EXPECT_TRUE(p->particles().empty()) << "nothing before play";
    p->play();
    EXPECT_EQ(p->particles().size(), 5u);
    e.stepFor(1.0);
    // A rate of 30 at 60 frames per second is half a particle per frame, so fractions must carry
    // over: 60 frames give 30, plus the burst of 5. The lifetime of 10 s keeps any from dying
    // meanwhile.
    EXPECT_EQ(p->particles().size(), 35u);
}

TEST_F(ParticleSystemTest, ParticlesFlyAtTheStartSpeedFallWithGravityAndDieAtTheirLifetime) {
    ParticleSystem* p = emitter({1, 2, 3});
    p->settings().burst = 1;
    p->settings().startSpeed = 2;
    p->settings().direction = 0;  // to the right
    p->settings().gravity = 4;
    p->settings().lifetime = 1;
    p->play();
    e.stepFor(0.5);
    ASSERT_EQ(p->particles().size(), 1u);
    // Refers into the live list, so it must be read before the second stepFor removes the
    // particle.
    const ParticleSystem::Particle& q = p->particles()[0];
    // Starts at x = 1 and moves 2 units per second for 0.5 s, which gives 2; gravity of 4 over the
    // same time gives a vertical speed of -2.
    EXPECT_NEAR(q.position.x, 2, 1e-3);
    EXPECT_NEAR(q.velocity.y, -2, 1e-3);
    // The bound is loose because motion goes in steps: 30 frames fall about 0.483 or 0.517,
    // depending on whether position or velocity is advanced first.
    EXPECT_LT(q.position.y, 2 - 0.45f);  // about 0.5 * 4 * 0.5^2 = 0.5 below
    EXPECT_EQ(q.position.z, 3);
    // One frame beyond the lifetime, so that rounding in the summed frame times cannot keep the
    // particle alive.
    e.stepFor(0.5 + 1.0 / 60);
    EXPECT_TRUE(p->particles().empty());
}

TEST_F(ParticleSystemTest, DirectionsStayInsideTheConeAndRepeatWithTheSeed) {
    // A fresh engine per call makes the seed the sole difference. No frame is stepped, so the
    // velocities are still those given at emission.
    auto directions = [](std::uint64_t seed) {
        eng::EngineConfig config;
        config.seed = seed;
        eng::Engine engine(config);
        auto* p = engine.createObject("Sparks")->add<ParticleSystem>();
        p->settings().playOnEnable = false;
        p->settings().direction = 90;
        p->settings().spread = 60;
        p->emit(50);
        std::vector<float> angles;
        for (const auto& q : p->particles()) angles.push_back(std::atan2(q.velocity.y, q.velocity.x) * 180 / 3.14159265f);
        return angles;
    };
    const std::vector<float> first = directions(7);
    for (float a : first) {
        // The spread is the full width of the cone: 60 degrees around 90 leaves 30 on either side,
        // hence 60 to 120.
        EXPECT_GE(a, 60 - 1e-3);
        EXPECT_LE(a, 120 + 1e-3);
    }
    EXPECT_EQ(first, directions(7));
    EXPECT_NE(first, directions(8));
}

TEST_F(ParticleSystemTest, AStartColourSetAtRunTimeColoursOnlyParticlesEmittedAfter) {
    ParticleSystem* p = emitter();
    p->settings().lifetime = 1;
    p->emit(1);
    p->setStartColor({1, 0, 0, 1});
    p->emit(1);
    ASSERT_EQ(p->particles().size(), 2u);
    EXPECT_EQ(p->colorOf(p->particles()[0]), eng::Color::white());
    EXPECT_EQ(p->colorOf(p->particles()[1]), (eng::Color{1, 0, 0, 1}));

    // Set after both particles were emitted and still effective, so fading does not depend on the
    // setting at birth. Half of the 1 s lifetime leaves an alpha of 0.5.
    p->settings().fadeOut = true;
    e.stepFor(0.5);
    EXPECT_NEAR(p->colorOf(p->particles()[1]).a, 0.5f, 0.02f);
}

TEST_F(ParticleSystemTest, PlayStopDurationAndTheCap) {
    ParticleSystem* once = emitter();
    once->settings().looping = false;
    once->settings().duration = 0.5f;
    once->settings().rate = 60;
    once->settings().lifetime = 5;
    once->play();
    e.stepFor(1.0);
    EXPECT_FALSE(once->playing());
    // 60 per second for 0.5 s gives 30; the tolerance of 1 covers the frame in which the duration
    // runs out.
    EXPECT_NEAR(static_cast<double>(once->particles().size()), 30, 1);

    ParticleSystem* capped = emitter();
    capped->settings().maxParticles = 3;
    capped->emit(10);
    EXPECT_EQ(capped->particles().size(), 3u);

    once->stop();
    EXPECT_FALSE(once->particles().empty()) << "stopping lets particles live on";
    once->stop(true);
    EXPECT_TRUE(once->particles().empty());
}

TEST_F(ParticleSystemTest, ARateBeyondCountingFillsTheCapAndNoMore) {
    // 1e12 per second is about 1.7e10 per frame, too many for a 32-bit int, and infinity has no
    // integer value at all. The amount must therefore be capped before it is converted.
    for (float rate : {1e12f, std::numeric_limits<float>::infinity()}) {
        ParticleSystem* p = emitter();
        p->settings().rate = rate;
        p->settings().maxParticles = 50;
        p->settings().lifetime = 10;
        p->play();
        e.step();
        EXPECT_EQ(p->particles().size(), 50u) << rate;
        e.step();
        EXPECT_EQ(p->particles().size(), 50u) << rate;
    }
}

TEST_F(ParticleSystemTest, EnablingPlaysAndDisablingClears) {
    eng::SceneObject* o = e.createObject("Hit");
    // Inactive while the component is added, so the burst is set before enabling starts playback.
    o->setActive(false);
    auto* p = o->add<ParticleSystem>();
    p->settings().burst = 4;
    o->setActive(true);
    EXPECT_TRUE(p->playing());
    EXPECT_EQ(p->particles().size(), 4u);
    o->setActive(false);
    EXPECT_FALSE(p->alive());
}

TEST_F(ParticleSystemTest, TemplatesCreateItWithItsFields) {
    // Has to come before instantiate(), which looks component types up by name.
    ParticleSystem::registerType();
    EXPECT_TRUE(eng::ComponentTypes::has("ParticleSystem"));
    const auto json = eng::Json::parse(R"({"components":[{"type":"ParticleSystem","playOnEnable":false,"burst":12,
        "rate":0,"lifetime":0.4,"startSpeed":3,"startSize":0.2,"startColor":[0,1,0],"gravity":9.8,"spread":45,
        "sortingOrder":20}]})");
    const auto* p = eng::Template("fx/Hit", json).instantiate(e)->get<ParticleSystem>();
    ASSERT_TRUE(p);
    const eng::ParticleSettings& s = p->settings();
    EXPECT_FALSE(s.playOnEnable);
    EXPECT_FALSE(p->playing());
    EXPECT_EQ(s.burst, 12);
    EXPECT_FLOAT_EQ(s.lifetime, 0.4f);
    EXPECT_FLOAT_EQ(s.startSpeed, 3);
    EXPECT_FLOAT_EQ(s.startSize, 0.2f);
    // The JSON gives three numbers; the missing alpha becomes 1.
    EXPECT_EQ(s.startColor, (eng::Color{0, 1, 0, 1}));
    EXPECT_FLOAT_EQ(s.gravity, 9.8f);
    EXPECT_FLOAT_EQ(s.spread, 45);
    EXPECT_EQ(s.sortingOrder, 20);
}

} // namespace
