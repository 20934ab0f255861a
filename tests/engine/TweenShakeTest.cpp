/*
 * Shakes an object's rotation and checks how far it swings, how the swings fade and where it ends.
 * Most tests go through the fixture's shake helper, which starts from 15 degrees and records the
 * rotation after each frame, so offsets are values minus 15. The random numbers come from the
 * engine's generator, which a test can reseed to repeat a shake.
 */
#include "CallLog.h"
#include "engine/TweenKinds.h"
#include "engine/Tweens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using eng::Ease;

class TweenShakeTest : public ::testing::Test {
protected:
    eng::Engine e{test::headless()};
    eng::Tweens& tw = eng::tweens(e);
    eng::SceneObject* box = e.createObject("Box");

    // The rotation after each frame of a shake from 15 degrees.
    std::vector<float> shake(double seconds, eng::ShakeSettings settings, eng::TweenSettings ts = {}) {
        box->setLocalRotationZ(15);
        tw.play(eng::shakeRotation(*box, seconds, settings, std::move(ts)));
        std::vector<float> out;
        // Rounded, not truncated, so a product just below a whole number doesn't lose the last
        // frame, where the shake ends. Entry i holds the rotation after i + 1 frames.
        const int frames = static_cast<int>(std::lround(seconds * 60));
        for (int i = 0; i < frames; ++i) {
            e.step();
            out.push_back(box->localRotationZ());
        }
        return out;
    }
};

TEST_F(TweenShakeTest, ShakeSwingsWithinItsStrengthAndEndsExactlyOnTheStart) {
    bool completed = false;
    const auto values = shake(0.5, {.strength = 10, .vibrato = 10, .randomness = 45},
                              {.onComplete = [&] { completed = true; }});
    float widest = 0;
    for (float v : values) widest = std::max(widest, std::fabs(v - 15));
    EXPECT_GT(widest, 2.f);
    // The small margin allows for float rounding around the strength of 10.
    EXPECT_LE(widest, 10.f + 1e-4f);
    EXPECT_EQ(values.back(), 15);
    EXPECT_TRUE(completed);
}

struct SwingCase {
    const char* name;
    bool fadeOut;
    // Offsets at the turning points after 1, 5 and 9 tenths of a second.
    float first, fifth, ninth;
};

TEST_F(TweenShakeTest, WithoutRandomnessSwingsAlternateAndFadeLinearly) {
    const SwingCase cases[] = {
        {"steady", false, 10, 10, 10},
        {"fading", true, 9, 5, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto v = shake(1, {.strength = 10, .vibrato = 10, .randomness = 0, .fadeOut = c.fadeOut},
                             {.ease = Ease::Linear});
        // Index 5 is frame 6, a tenth of a second in; 29 and 53 are five and nine tenths. When
        // fading, the strength of 10 shrinks with the time left, giving 9, 5 and 1. Absolute
        // values are compared because the first swing may go either way.
        const float first = v[5] - 15, fifth = v[29] - 15, ninth = v[53] - 15;
        EXPECT_NEAR(std::fabs(first), c.first, 1e-3f);
        EXPECT_NEAR(std::fabs(fifth), c.fifth, 1e-3f);
        EXPECT_NEAR(std::fabs(ninth), c.ninth, 1e-3f);
        EXPECT_LT(first * (v[11] - 15), 0) << "the next swing goes the other way";
        EXPECT_EQ(v.back(), 15);
    }
}

TEST_F(TweenShakeTest, TheSameSeedShakesTheSameWay) {
    const eng::ShakeSettings settings{.strength = 10, .vibrato = 10, .randomness = 90};
    // Playing a shake uses up random numbers, so the generator is reseeded before each run.
    e.random().reseed(7);
    const auto first = shake(0.5, settings);
    e.random().reseed(7);
    EXPECT_EQ(shake(0.5, settings), first);
    e.random().reseed(8);
    EXPECT_NE(shake(0.5, settings), first);
}

TEST_F(TweenShakeTest, ShakeInsideASequenceAndAZeroLengthShakeEndOnTheStart) {
    box->setLocalRotationZ(15);
    bool done = false;
    eng::Sequence s({.onComplete = [&] { done = true; }});
    s.append(eng::shakeRotation(*box, 0.5, {.strength = 10})).appendInterval(0.1);
    tw.play(std::move(s));
    // Half a second of shaking and the 0.1 second pause make exactly 36 frames.
    e.step(36);
    EXPECT_TRUE(done);
    EXPECT_EQ(box->localRotationZ(), 15);

    tw.play(eng::shakeRotation(*box, 0, {.strength = 10}));
    // Checked without a step: a shake of no length must leave the rotation at its start as soon as
    // it is played.
    EXPECT_EQ(box->localRotationZ(), 15);
}

} // namespace
