/*
 * Checks the life of the loading overlay: Instance creates it or returns the current one,
 * StartLoading fades it in, and EndLoading sets it to 100%, fades it out and removes it. Time is
 * driven by stepping frames, so alpha, label and existence can be checked on exact frames. The
 * later tests cover the cases where two overlays could meet: a restart during the fade-out, a
 * second copy, one requested while a scene is being built, and one requested as the old one goes.
 */
#include "core/AlphaLoading.h"
#include "core/CoreComponents.h"
#include "engine/CallLog.h"
#include "engine/Content.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Template.h"
#include "engine/Text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Fades of 0.5 s: 30 frames at the headless 1/60 s step.
constexpr float kFade = 0.5f;
constexpr int kFadeFrames = 30;

class LoadingAlphaTest : public ::testing::Test {
protected:
    // Runs before any overlay is instantiated, so its component types are registered by then.
    LoadingAlphaTest() { tap::registerCoreComponents(); }

    static std::string label(const tap::AlphaLoading& overlay) { return overlay.loadingText->text(); }
    static float alpha(const tap::AlphaLoading& overlay) { return overlay.bg->alpha(); }

    eng::Engine e{test::headless()};
};

TEST_F(LoadingAlphaTest, FadesInAndOutThenIsGoneAndTheNextInstanceIsNewAtZero) {
    eng::Ref<tap::AlphaLoading> overlay(tap::AlphaLoading::Instance());
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->object().scene(), &e.persistentScene());
    overlay->StartLoading(kFade);
    EXPECT_EQ(label(*overlay), "0%");
    EXPECT_FLOAT_EQ(alpha(*overlay), 0);

    e.step(kFadeFrames - 1);
    EXPECT_GT(alpha(*overlay), 0);
    EXPECT_LT(alpha(*overlay), 1);
    e.step();
    EXPECT_FLOAT_EQ(alpha(*overlay), 1);
    e.step(60);
    EXPECT_NE(label(*overlay), "0%");

    overlay->EndLoading(kFade);
    e.step();
    EXPECT_EQ(label(*overlay), "100%");
    // One step of the fade-out is already taken, so this reaches frame 29 of 30: still visible and
    // still the current instance. The next step removes it.
    e.step(kFadeFrames - 2);
    ASSERT_TRUE(overlay);
    EXPECT_GT(alpha(*overlay), 0);
    EXPECT_LT(alpha(*overlay), 1);
    EXPECT_EQ(tap::AlphaLoading::Instance(), overlay.get());
    e.step();
    EXPECT_FALSE(overlay);

    tap::AlphaLoading* next = tap::AlphaLoading::Instance();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(label(*next), "0%");
    EXPECT_EQ(next->progress(), 0);
}

// EndLoading has a removal pending when StartLoading comes 15 frames into the fade-out. The 90
// frames that follow run well past the moment of that removal, so the overlay survives only if the
// restart cancels it.
TEST_F(LoadingAlphaTest, RestartBeforeThePendingRemovalKeepsTheOverlayAndStartsAgainAtZero) {
    eng::Ref<tap::AlphaLoading> overlay(tap::AlphaLoading::Instance());
    overlay->StartLoading(kFade);
    e.step(60);
    overlay->ShowCustomLoadingText("Loading map 3 - progress 40");
    overlay->EndLoading(kFade);
    e.step(kFadeFrames / 2);

    tap::AlphaLoading::Instance()->StartLoading(kFade);
    // The restart also has to replace the custom text, whose own digits must not be taken for
    // progress.
    EXPECT_EQ(label(*overlay), "0%");
    EXPECT_EQ(overlay->progress(), 0);
    EXPECT_FLOAT_EQ(alpha(*overlay), 0);
    e.step(kFadeFrames * 3);
    ASSERT_TRUE(overlay);
    EXPECT_EQ(tap::AlphaLoading::Instance(), overlay.get());
    EXPECT_FLOAT_EQ(alpha(*overlay), 1);
    EXPECT_EQ(label(*overlay), std::to_string(overlay->progress()) + "%");
    EXPECT_GT(overlay->progress(), 0);
    // Progress stays at 99 or below while loading; 100 is kept for the end.
    EXPECT_LE(overlay->progress(), 99);
}

// No EndLoading is called here: after maxTimeDestroy of 1 s, about 60 frames, the overlay has to
// end by itself, and progress reaching 100 marks that frame.
TEST_F(LoadingAlphaTest, PastMaxTimeDestroyItEndsOnceWithOneHalfSecondFade) {
    eng::Ref<tap::AlphaLoading> overlay(tap::AlphaLoading::Instance());
    overlay->maxTimeDestroy = 1;
    overlay->StartLoading(kFade);
    const auto startFrame = e.time().frameCount();
    ASSERT_TRUE(e.stepUntil([&] { return overlay->progress() == 100; }, 120));
    // About 1 s in; which frame exactly is float rounding.
    EXPECT_NEAR(static_cast<double>(e.time().frameCount() - startFrame), 60, 1);

    // The fade moves in the frame it starts. Halfway through a single out-quad fade from
    // 1 it reads 1 - 0.75; an end every frame would keep restarting the fade.
    e.step(kFadeFrames / 2 - 1);
    EXPECT_NEAR(alpha(*overlay), 0.25f, 1e-4f);
    // With the starting frame and the 14 above, this completes the 30 frames of the fade. The
    // overlay is still there and goes one step later.
    e.step(kFadeFrames / 2);
    ASSERT_TRUE(overlay);
    e.step();
    EXPECT_FALSE(overlay);
}

TEST_F(LoadingAlphaTest, ASecondOverlayRemovesItselfWhenItWakes) {
    eng::Ref<tap::AlphaLoading> first(tap::AlphaLoading::Instance());
    eng::Ref<eng::SceneObject> second(e.content().loadTemplate("AlphaLoadingCanvas")->instantiate(e));
    ASSERT_TRUE(second);
    // The copy queues its own destruction on waking, inside instantiate, so it still exists until
    // the next step and must not replace the first as Instance.
    EXPECT_TRUE(second->destroyQueued());
    e.step();
    EXPECT_FALSE(second);
    ASSERT_TRUE(first);
    EXPECT_EQ(tap::AlphaLoading::Instance(), first.get());
}

// A scene built in code may ask for the overlay; the copy then wakes only with the scene,
// already registered, and must not take itself for a second overlay.
TEST_F(LoadingAlphaTest, AnOverlayAskedForWhileASceneIsBuiltStaysWhenItWakes) {
    eng::Ref<tap::AlphaLoading> overlay;
    // The builder writes to a local of the test by reference, so the scene has to be built before
    // the test returns.
    e.scenes().add("Ads", [&overlay](eng::Engine&) {
        overlay = tap::AlphaLoading::Instance();
        overlay->StartLoading(kFade);
    });
    e.scenes().load("Ads");
    e.step(2);
    ASSERT_TRUE(overlay);
    EXPECT_FALSE(overlay->object().destroyQueued());
    EXPECT_EQ(tap::AlphaLoading::Instance(), overlay.get());
    EXPECT_EQ(e.findAll<tap::AlphaLoading>().size(), 1u);
}

TEST_F(LoadingAlphaTest, InstanceAskedAsTheOldOverlayGoesGivesANewOneThatStays) {
    eng::Ref<tap::AlphaLoading> old(tap::AlphaLoading::Instance());
    old->StartLoading(0);
    old->EndLoading(kFade);
    // Asked after routines have run in the frame that removes the old overlay.
    eng::Ref<tap::AlphaLoading> fresh;
    e.addPhaseHook(eng::FramePhase::Animate, [&] {
        // Acts once, in the frame where the old overlay is queued for destruction but still
        // exists. Instance must not return that one, and the old one's removal must not unregister
        // the new one.
        if (!fresh && old && old->object().destroyQueued()) fresh = tap::AlphaLoading::Instance();
    });
    // One frame more than the fade, so the old overlay's removal is complete before the checks.
    e.step(kFadeFrames + 1);
    EXPECT_FALSE(old);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(tap::AlphaLoading::Instance(), fresh.get());
}

} // namespace
