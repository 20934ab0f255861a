#include "engine/Input.h"

#include <gtest/gtest.h>

namespace {

using eng::Input;
using eng::Key;
using eng::TouchPhase;

TEST(KeyboardTest, APressInsideOneFrameReadsPressedThenReleased) {
    Input in(540, 960);
    in.keys().keyDown(Key::Escape);
    in.keys().keyUp(Key::Escape);
    in.beginFrame();
    EXPECT_TRUE(in.keys().pressed(Key::Escape));
    EXPECT_TRUE(in.keys().backPressed());
    EXPECT_FALSE(in.keys().released(Key::Escape));
    in.beginFrame();
    EXPECT_FALSE(in.keys().pressed(Key::Escape));
    EXPECT_TRUE(in.keys().released(Key::Escape));
    EXPECT_FALSE(in.keys().held(Key::Escape));
}

TEST(KeyboardTest, KeyRepeatWhileHeldIsNotANewPress) {
    Input in(540, 960);
    in.keys().keyDown(Key::D);
    in.beginFrame();
    in.keys().keyDown(Key::D);
    in.beginFrame();
    EXPECT_FALSE(in.keys().pressed(Key::D));
    EXPECT_TRUE(in.keys().held(Key::D));
}

TEST(KeyboardTest, TextTypedBetweenFramesBelongsToTheNextFrameOnly) {
    Input in(540, 960);
    in.keys().typeText("Tuần ");
    in.keys().typeText("1");
    in.beginFrame();
    EXPECT_EQ(in.keys().text(), "Tuần 1");
    in.beginFrame();
    EXPECT_EQ(in.keys().text(), "");
}

TEST(KeyboardTest, MappedKeysPressAndHoldTheirPointsAsFingers) {
    Input in(540, 960);
    in.keyTouches().bind(Key::D, {67, 120});
    in.keyTouches().bind(Key::F, {202, 120});
    in.keys().keyDown(Key::D);
    in.keys().keyDown(Key::F);
    in.beginFrame();
    ASSERT_EQ(in.touchCount(), 2u) << "a chord: two began touches in one frame";
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(in.touches()[1].phase, TouchPhase::Began);
    EXPECT_EQ(in.touches()[0].position, (eng::Vec2{67, 120}));
    EXPECT_NE(in.touches()[0].fingerId, in.touches()[1].fingerId);

    in.beginFrame();
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Stationary) << "a held key holds its note";
    in.keys().keyUp(Key::D);
    in.beginFrame();
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Ended);
    EXPECT_EQ(in.touches()[1].phase, TouchPhase::Stationary);
}

TEST(MouseTest, AClickInsideOneFrameIsPressedThenReleasedAtItsPosition) {
    Input in(540, 960);
    in.mouse().buttonDown(eng::MouseButton::Left, {10, 20});
    in.mouse().buttonUp(eng::MouseButton::Left, {10, 20});
    in.beginFrame();
    EXPECT_TRUE(in.mouse().pressed(eng::MouseButton::Left));
    EXPECT_EQ(in.mouse().position(), (eng::Vec2{10, 20}));
    in.beginFrame();
    EXPECT_TRUE(in.mouse().released(eng::MouseButton::Left));
    EXPECT_FALSE(in.mouse().held(eng::MouseButton::Left));
}

} // namespace
