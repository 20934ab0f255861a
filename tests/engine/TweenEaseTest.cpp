/*
 * Evaluates the easing curves at their ends, outside the range, at a few known points and at their
 * peaks. One list drives the check shared by all the curves, while a table holds exact values for
 * single ones.
 */
#include "engine/Ease.h"

#include <gtest/gtest.h>

namespace {

using eng::Ease;

// Listed by hand: a new ease is covered by the end-point test only once it is added here.
constexpr Ease kAll[] = {Ease::Linear,    Ease::InQuad,  Ease::OutQuad,   Ease::InOutQuad,
                         Ease::InOutSine, Ease::OutBack, Ease::OutBounce, Ease::InOutBounce};

TEST(TweenEaseTest, EveryEaseStartsAtZeroAndEndsAtOneExactlyAndClampsOutside) {
    for (Ease e : kAll) {
        SCOPED_TRACE(static_cast<int>(e));
        // Exact equality, so that a finished tween lands on its target and not a rounding error
        // beside it.
        EXPECT_EQ(eng::applyEase(e, 0), 0.f);
        EXPECT_EQ(eng::applyEase(e, 1), 1.f);
        EXPECT_EQ(eng::applyEase(e, -0.5f), 0.f);
        EXPECT_EQ(eng::applyEase(e, 1.5f), 1.f);
    }
}

struct MidValue {
    Ease ease;
    float t;
    float expected;
};

TEST(TweenEaseTest, MidValues) {
    // InOutBounce at 0.25 mirrors OutBounce at 0.5: (1 - 0.765625) / 2 = 0.1171875.
    const MidValue cases[] = {
        {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},   {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InOutSine, 0.25f, 0.1464466f}, {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::OutBounce, 0.25f, 0.4726563f},
        {Ease::InOutBounce, 0.5f, 0.5f},    {Ease::InOutBounce, 0.25f, 0.1171875f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "ease " << static_cast<int>(c.ease) << " at " << c.t);
        EXPECT_NEAR(eng::applyEase(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(TweenEaseTest, OutBackOvershootsAndOutBounceNeverDoes) {
    // The peaks come from 101 samples, both ends included.
    float backPeak = 0, bouncePeak = 0;
    for (int i = 0; i <= 100; ++i) {
        backPeak = std::max(backPeak, eng::applyEase(Ease::OutBack, i / 100.f));
        bouncePeak = std::max(bouncePeak, eng::applyEase(Ease::OutBounce, i / 100.f));
    }
    EXPECT_GT(backPeak, 1.05f);
    EXPECT_LE(bouncePeak, 1.f);
}

} // namespace
