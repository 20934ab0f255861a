/*
 * Shows and hides panels with ShowAnimation, and plain objects with ShowAnimationTranform, and
 * checks the pose at the start, on the way and at the end. Activating the object puts it into the
 * hidden pose of its type at once and then moves it to its own pose over timeAnim, after any
 * delay. HideAnimation() goes the other way, while deactivating snaps back without moving. Objects
 * are built inactive because the type and the sizes have to be set before they wake.
 */
#include "core/CoreComponents.h"
#include "core/ShowAnimation.h"
#include "core/ShowAnimationTranform.h"
#include "engine/Json.h"
#include "engine/Template.h"
#include "engine/Tweens.h"
#include "engine/UiFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using Type = tap::ShowAnimation::ShowAnimType;

// timeAnim 0.5 s: 30 frames at the headless 1/60 s step.
constexpr int kAnimFrames = 30;

class MotionShowAnimationTest : public test::UiFixture {
protected:
    MotionShowAnimationTest() { tap::registerCoreComponents(); }

    // A 100 x 100 panel at (200, 300), scale 2, hidden until show() so the fields can be set
    // before it wakes.
    tap::ShowAnimation* panel(Type type, bool withImage = false) {
        eng::RectTransform* rt = box(*hud, "Panel", {200, 300, 100, 100});
        rt->object().setLocalScale({2, 2, 2});
        rt->object().setActive(false);
        if (withImage) image(rt);
        auto* anim = rt->object().add<tap::ShowAnimation>();
        anim->showAnimType = type;
        return anim;
    }

    static eng::Vec2 at(const tap::ShowAnimation* anim) { return rect(anim)->anchoredPosition(); }
    // Works for panels alone; an object without a RectTransform has no position to read here.
    static eng::RectTransform* rect(const tap::ShowAnimation* anim) { return anim->get<eng::RectTransform>(); }
    static float alpha(const tap::ShowAnimation* anim) { return anim->get<eng::Image>()->alpha(); }

    eng::SceneObject* instantiate(const std::string& json) {
        eng::Json tree;
        // EXPECT, because ASSERT can't be used in a function that returns a value.
        EXPECT_TRUE(eng::parseJson(json, tree));
        // Placed under the Hud canvas, which is why the log names such objects "Hud/..." in
        // "MotionPanel". With an active parent they wake during this call.
        return eng::Template("MotionPanel", tree).instantiate(e, &hud->object());
    }

    eng::Canvas* hud = canvas("Hud");
};

TEST_F(MotionShowAnimationTest, MoveFromBottomStartsFarBelowArrivesAfterTimeAnimAndRepeatsOnEveryShow) {
    tap::ShowAnimation* anim = panel(Type::MOVE_FROM_BOTTOM);
    anim->object().setActive(true);
    // No frame has run yet: the panel is moved down by the default height of 3000 while it wakes,
    // so it can't flash in its shown place.
    EXPECT_FLOAT_EQ(at(anim).y, 300 - 3000);
    EXPECT_FLOAT_EQ(at(anim).x, 200);

    // After 29 of 30 frames it must still be on its way, and the next one must land exactly on
    // 300.
    e.step(kAnimFrames - 1);
    EXPECT_GT(at(anim).y, -2700);
    EXPECT_LT(at(anim).y, 300);
    e.step();
    EXPECT_FLOAT_EQ(at(anim).y, 300);

    anim->object().setActive(false);
    EXPECT_FLOAT_EQ(at(anim).y, -2700) << "hiding snaps back to the hidden pose";
    anim->object().setActive(true);
    // The second show starts again from below and aims at the same 300, so the hidden place was
    // not taken for the panel's own.
    e.step(kAnimFrames / 2);
    EXPECT_LT(at(anim).y, 300);
    e.step(kAnimFrames / 2);
    EXPECT_FLOAT_EQ(at(anim).y, 300);
    EXPECT_FLOAT_EQ(at(anim).x, 200);
}

TEST_F(MotionShowAnimationTest, TheDelayHoldsTheHiddenPoseBeforeMoving) {
    tap::ShowAnimation* anim = panel(Type::MOVE_FROM_BOTTOM);
    anim->delayTime = 0.25f;
    anim->object().setActive(true);
    // 0.25 s is 15 frames of waiting in the hidden pose. The move then takes its full 30, so it
    // arrives on frame 45.
    e.step(15);
    EXPECT_FLOAT_EQ(at(anim).y, -2700);
    e.step(kAnimFrames - 1);
    EXPECT_LT(at(anim).y, 300);
    e.step();
    EXPECT_FLOAT_EQ(at(anim).y, 300);
}

// What a panel at (200, 300) with scale 2 looks like on waking, for each type.
struct PoseCase {
    Type type;
    eng::Vec3 hiddenScale;
    eng::Vec2 hiddenAt;
};

class MotionShowPoseTest : public MotionShowAnimationTest, public ::testing::WithParamInterface<PoseCase> {};

TEST_P(MotionShowPoseTest, WakesInTheHiddenPoseOfItsTypeAndEndsInTheShownOne) {
    tap::ShowAnimation* anim = panel(GetParam().type);
    // All four sizes are set for each type, so a type that used one of the others would show a
    // wrong pose.
    anim->maxZoom = 3;
    anim->minZoom = 0.5f;
    anim->maxWidth = 1000;
    anim->maxHeight = 2000;
    anim->object().setActive(true);
    EXPECT_TRUE(eng::nearlyEqual(anim->object().localScale(), GetParam().hiddenScale));
    EXPECT_FLOAT_EQ(at(anim).x, GetParam().hiddenAt.x);
    EXPECT_FLOAT_EQ(at(anim).y, GetParam().hiddenAt.y);

    e.step(kAnimFrames);
    EXPECT_TRUE(eng::nearlyEqual(anim->object().localScale(), {2, 2, 2}));
    EXPECT_FLOAT_EQ(at(anim).x, 200);
    EXPECT_FLOAT_EQ(at(anim).y, 300);
    // Matters for SHAKE, which turns the panel and has to end level.
    EXPECT_FLOAT_EQ(anim->object().localRotationZ(), 0);
}

// The zooms multiply the panel's scale: 2 x 3 is 6 and 2 x 0.5 is 1. The moves add or take the
// full size: 300 - 2000 is -1700, 300 + 2000 is 2300, 200 - 1000 is -800 and 200 + 1000 is 1200.
// SHAKE starts where it ends. FADE has its own test, as it needs an image.
INSTANTIATE_TEST_SUITE_P(Types, MotionShowPoseTest,
                         ::testing::Values(PoseCase{Type::ZOOM_IN, {6, 6, 6}, {200, 300}},
                                           PoseCase{Type::ZOOM_OUT, {1, 1, 1}, {200, 300}},
                                           PoseCase{Type::SHAKE, {2, 2, 2}, {200, 300}},
                                           PoseCase{Type::MOVE_FROM_BOTTOM, {2, 2, 2}, {200, -1700}},
                                           PoseCase{Type::MOVE_FROM_TOP, {2, 2, 2}, {200, 2300}},
                                           PoseCase{Type::MOVE_FROM_LEFT, {2, 2, 2}, {-800, 300}},
                                           PoseCase{Type::MOVE_FROM_RIGHT, {2, 2, 2}, {1200, 300}}));

TEST_F(MotionShowAnimationTest, ZoomOutWithDefaultsGrowsFromNothing) {
    tap::ShowAnimation* anim = panel(Type::ZOOM_OUT);
    anim->object().setActive(true);
    // The default minZoom is 0, and 2 x 0 leaves a scale of nothing.
    EXPECT_TRUE(eng::nearlyEqual(anim->object().localScale(), {0, 0, 0}));
    e.step(kAnimFrames / 2);
    EXPECT_GT(anim->object().localScale().x, 0);
    EXPECT_LT(anim->object().localScale().x, 2);
}

TEST_F(MotionShowAnimationTest, ShakeTurnsTheRotationAndSettlesBackOnIt) {
    tap::ShowAnimation* anim = panel(Type::SHAKE);
    anim->object().setActive(true);
    // Tracks the largest turn to either side over 29 frames. The bound is 10 degrees with a little
    // room for rounding, and the 30th frame must be back at 0.
    float widest = 0;
    for (int i = 0; i < kAnimFrames - 1; ++i) {
        e.step();
        widest = std::max(widest, std::abs(anim->object().localRotationZ()));
    }
    EXPECT_GT(widest, 0);
    EXPECT_LE(widest, 10.001f);
    e.step();
    EXPECT_FLOAT_EQ(anim->object().localRotationZ(), 0);
}

TEST_F(MotionShowAnimationTest, FadeTakesTheImageFromTransparentToOpaqueAndHideAnimationBack) {
    // The type works on the alpha of an Image, so the panel is built with one.
    tap::ShowAnimation* anim = panel(Type::FADE, true);
    anim->object().setActive(true);
    EXPECT_FLOAT_EQ(alpha(anim), 0);
    e.step(kAnimFrames / 2);
    EXPECT_GT(alpha(anim), 0);
    EXPECT_LT(alpha(anim), 1);
    e.step(kAnimFrames / 2);
    EXPECT_FLOAT_EQ(alpha(anim), 1);
    EXPECT_FLOAT_EQ(at(anim).y, 300) << "a fade moves nothing";

    // Takes the alpha back over the same 30 frames, with the object still active.
    anim->HideAnimation();
    e.step(kAnimFrames);
    EXPECT_FLOAT_EQ(alpha(anim), 0);
}

TEST_F(MotionShowAnimationTest, HideAnimationMovesOutOverTimeAnimWithoutTheDelay) {
    tap::ShowAnimation* anim = panel(Type::MOVE_FROM_LEFT);
    anim->delayTime = 1;
    anim->object().setActive(true);
    // The delay of 1 s takes 60 frames and the move 30 more.
    e.step(60 + kAnimFrames);
    ASSERT_FLOAT_EQ(at(anim).x, 200);

    anim->HideAnimation();
    e.step(kAnimFrames / 2);
    EXPECT_LT(at(anim).x, 200);
    EXPECT_GT(at(anim).x, -2800);
    e.step(kAnimFrames / 2);
    // 200 - 3000, reached 30 frames after the call. Had the 60 frames of delay applied to hiding
    // as well, the panel would still be at 200.
    EXPECT_FLOAT_EQ(at(anim).x, -2800);
    EXPECT_FLOAT_EQ(at(anim).y, 300);
}

TEST_F(MotionShowAnimationTest, ShakeHidesToNothing) {
    tap::ShowAnimation* anim = panel(Type::SHAKE);
    anim->object().setActive(true);
    e.step(kAnimFrames);
    anim->HideAnimation();
    // A shake has the same pose hidden and shown, so there is nothing to move to and no tween may
    // start.
    EXPECT_FALSE(eng::tweens(e).isTweeningTarget(anim->object()));
}

TEST_F(MotionShowAnimationTest, WithoutARectangleOrAnImageNothingMoves) {
    eng::SceneObject* plain = e.createObject("Plain");
    plain->setActive(false);
    plain->setLocalScale({2, 2, 2});
    // A zoom needs no more than a scale, yet without a RectTransform the component does nothing on
    // show, hide or deactivation.
    plain->add<tap::ShowAnimation>()->showAnimType = Type::ZOOM_IN;
    plain->setActive(true);
    plain->get<tap::ShowAnimation>()->HideAnimation();
    plain->setActive(false);
    EXPECT_TRUE(eng::nearlyEqual(plain->localScale(), {2, 2, 2}));

    tap::ShowAnimation* fade = panel(Type::FADE);
    fade->object().setActive(true);
    fade->HideAnimation();
    // Counts the tweens of the whole engine, so it covers both objects. The log check adds that no
    // tween was even asked for without a target.
    EXPECT_EQ(eng::tweens(e).playingCount(), 0u);
    EXPECT_FALSE(e.log().contains("A tween with no target"));
}

TEST_F(MotionShowAnimationTest, TemplatesNameTheTypeByNameOrNumber) {
    eng::SceneObject* byName = instantiate(R"({"name": "ByName", "components": [
        {"type": "RectTransform", "anchoredPosition": [0, 50]},
        {"type": "ShowAnimation", "showAnimType": "MOVE_FROM_TOP", "timeAnim": 1, "delayTime": 0.5,
         "maxZoom": 4, "minZoom": 0.25, "maxWidth": 10, "maxHeight": 20}]})");
    const auto* anim = byName->get<tap::ShowAnimation>();
    EXPECT_EQ(anim->showAnimType, Type::MOVE_FROM_TOP);
    EXPECT_FLOAT_EQ(anim->timeAnim, 1);
    EXPECT_FLOAT_EQ(anim->delayTime, 0.5f);
    EXPECT_FLOAT_EQ(anim->maxZoom, 4);
    EXPECT_FLOAT_EQ(anim->minZoom, 0.25f);
    EXPECT_FLOAT_EQ(anim->maxWidth, 10);
    EXPECT_FLOAT_EQ(anim->maxHeight, 20);
    // 50 + 20. The template's fields must be in place before the component wakes, or it would have
    // used the default type and size.
    EXPECT_FLOAT_EQ(rect(anim)->anchoredPosition().y, 70) << "woke in the hidden pose of the template's type";

    const auto* byNumber = instantiate(R"({"components": [{"type": "RectTransform"},
        {"type": "ShowAnimation", "showAnimType": 7}]})")->get<tap::ShowAnimation>();
    // Numbers count from 0 in the order of the names, so 7 is the eighth and last.
    EXPECT_EQ(byNumber->showAnimType, Type::FADE);
}

TEST_F(MotionShowAnimationTest, AnUnknownTypeIsLoggedAndKeepsTheDefault) {
    const auto* anim = instantiate(R"({"name": "Bad", "components": [{"type": "RectTransform"},
        {"type": "ShowAnimation", "showAnimType": "SPIN"}]})")->get<tap::ShowAnimation>();
    // A bad value does not stop the template: the component is still made, with its default type,
    // and the log lists what is allowed.
    EXPECT_EQ(anim->showAnimType, Type::ZOOM_OUT);
    EXPECT_TRUE(e.log().contains("showAnimType of Hud/Bad in MotionPanel is not 0 to 7 or one of ZOOM_IN, ZOOM_OUT, "
                                 "SHAKE, MOVE_FROM_BOTTOM, MOVE_FROM_TOP, MOVE_FROM_LEFT, MOVE_FROM_RIGHT, FADE: "
                                 "\"SPIN\""));
}

// The transform variant moves the local position.
class MotionShowTranformTest : public MotionShowAnimationTest {
protected:
    using TranformType = tap::ShowAnimationTranform::ShowAnimType;

    // The counterpart of panel() for an object without a rectangle, inactive so that the caller
    // can still set fields.
    tap::ShowAnimationTranform* plain(TranformType type) {
        eng::SceneObject* o = e.createObject("Prop");
        o->setLocalPosition({4, 2, 1});
        o->setActive(false);
        auto* anim = o->add<tap::ShowAnimationTranform>();
        anim->showAnimType = type;
        return anim;
    }
};

TEST_F(MotionShowTranformTest, MoveFromBottomReturnsInYAndLeavesXAlone) {
    tap::ShowAnimationTranform* anim = plain(TranformType::MOVE_FROM_BOTTOM);
    eng::SceneObject& o = anim->object();
    o.setActive(true);
    // The start is 2 - 3000, or -2998, in local y. x and z must keep their values throughout.
    EXPECT_TRUE(eng::nearlyEqual(o.localPosition(), {4, 2 - 3000, 1}));
    e.step(kAnimFrames / 2);
    EXPECT_FLOAT_EQ(o.localPosition().x, 4);
    EXPECT_LT(o.localPosition().y, 2);
    e.step(kAnimFrames / 2);
    EXPECT_TRUE(eng::nearlyEqual(o.localPosition(), {4, 2, 1}));

    o.setActive(false);
    // Deactivating snaps back to the hidden place, as it does for panels.
    EXPECT_FLOAT_EQ(o.localPosition().y, 2 - 3000);
}

TEST_F(MotionShowTranformTest, MoveFromRightStartsToTheRightWithNoDelay) {
    tap::ShowAnimationTranform* anim = plain(TranformType::MOVE_FROM_RIGHT);
    anim->maxWidth = 10;
    anim->object().setActive(true);
    // 4 + 10 in x, at the moment of waking.
    EXPECT_TRUE(eng::nearlyEqual(anim->object().localPosition(), {14, 2, 1}));
    e.step();
    // One frame is enough to see it move, so there is no wait before it; 29 more complete the 30.
    EXPECT_LT(anim->object().localPosition().x, 14);
    e.step(kAnimFrames - 1);
    EXPECT_TRUE(eng::nearlyEqual(anim->object().localPosition(), {4, 2, 1}));
}

// This component has its own list of types, 0 to 6. Number 3 names the same move as for panels,
// but "FADE" counts as unknown: it is logged and the default stays.
TEST_F(MotionShowTranformTest, TemplatesKnowNoFade) {
    const auto* byNumber = instantiate(R"({"components": [
        {"type": "ShowAnimationTranform", "showAnimType": 3, "timeAnim": 2}]})")->get<tap::ShowAnimationTranform>();
    EXPECT_EQ(byNumber->showAnimType, TranformType::MOVE_FROM_BOTTOM);
    EXPECT_FLOAT_EQ(byNumber->timeAnim, 2);

    const auto* fade = instantiate(R"({"name": "Faded", "components": [
        {"type": "ShowAnimationTranform", "showAnimType": "FADE"}]})")->get<tap::ShowAnimationTranform>();
    EXPECT_EQ(fade->showAnimType, TranformType::ZOOM_OUT);
    EXPECT_TRUE(e.log().contains("showAnimType of Hud/Faded in MotionPanel is not 0 to 6 or one of ZOOM_IN"));
}

} // namespace
