/*
 * Sends key, text and mouse events to an eng::Input and reads them back after each beginFrame.
 * Events that arrive between two frames are queued, and a key or button takes one change a frame,
 * so a quick press is spread over two frames. A key bound to a screen point also drives a touch in
 * the list that fingers use, within the same beginFrame. Nothing is read before a beginFrame has
 * run, since the events take effect there.
 */
#include "engine/Input.h"

#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

namespace {

using eng::Input;
using eng::Key;
using eng::TouchPhase;

TEST(KeyboardTest, APressInsideOneFrameReadsPressedThenReleased) {
    Input in(540, 960);
    in.keys().keyDown(Key::Escape);
    in.keys().keyUp(Key::Escape);
    // Takes the down and leaves the up waiting; applying both at once would hide the press from
    // code that looks once a frame.
    in.beginFrame();
    EXPECT_TRUE(in.keys().pressed(Key::Escape));
    // Escape doubles as the back key.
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
    // A system sends repeated downs for a key that stays held. This one must not count as a
    // change, or pressed would be true again below.
    in.keys().keyDown(Key::D);
    in.beginFrame();
    EXPECT_FALSE(in.keys().pressed(Key::D));
    EXPECT_TRUE(in.keys().held(Key::D));
}

TEST(KeyboardTest, TextTypedBetweenFramesBelongsToTheNextFrameOnly) {
    Input in(540, 960);
    in.keys().typeText("Tuần ");
    // Pieces typed before the same frame are joined in order, and text outside ASCII comes through
    // whole.
    in.keys().typeText("1");
    in.beginFrame();
    EXPECT_EQ(in.keys().text(), "Tuần 1");
    // A frame with no typing clears the text, so it cannot be read twice.
    in.beginFrame();
    EXPECT_EQ(in.keys().text(), "");
}

TEST(KeyboardTest, MappedKeysPressAndHoldTheirPointsAsFingers) {
    Input in(540, 960);
    in.keyTouches().bind(Key::D, {67, 120});
    in.keyTouches().bind(Key::F, {202, 120});
    // Just key events are sent; the touches checked below come from the bindings.
    in.keys().keyDown(Key::D);
    in.keys().keyDown(Key::F);
    in.beginFrame();
    ASSERT_EQ(in.touchCount(), 2u) << "a chord: two began touches in one frame";
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(in.touches()[1].phase, TouchPhase::Began);
    EXPECT_EQ(in.touches()[0].position, (eng::Vec2{67, 120}));
    // With a shared id the second down would be taken as a repeated one and the chord would lose a
    // note.
    EXPECT_NE(in.touches()[0].fingerId, in.touches()[1].fingerId);

    in.beginFrame();
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Stationary) << "a held key holds its note";
    in.keys().keyUp(Key::D);
    in.beginFrame();
    // Letting go of D ends its own touch and leaves the one of F alone.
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

// One frame's press/release/held reading of a key or button.
struct Reading {
    // In the frame of a press held is already true, and in the frame of a release it is already
    // false.
    bool pressed, released, held;
    friend bool operator==(const Reading&, const Reading&) = default;
};

// Makes a mismatch readable: a fresh press prints as pressed held, a release as released up.
std::ostream& operator<<(std::ostream& os, const Reading& r) {
    return os << (r.pressed ? "pressed " : "") << (r.released ? "released " : "") << (r.held ? "held" : "up");
}

TEST(KeyboardTest, PressesBetweenTwoFramesAreReadOneChangeAFrameInTheirOrder) {
    // Two taps of D and then a hold, all while one long frame ran.
    Input in(540, 960);
    for (bool down : {true, false, true, false, true}) down ? in.keys().keyDown(Key::D) : in.keys().keyUp(Key::D);
    // Five changes take five frames. The sixth shows the key still held with no new press, so the
    // queue is used up.
    const std::vector<Reading> expected = {
        {true, false, true}, {false, true, false}, {true, false, true}, {false, true, false}, {true, false, true},
        {false, false, true}};
    for (const Reading& r : expected) {
        in.beginFrame();
        EXPECT_EQ((Reading{in.keys().pressed(Key::D), in.keys().released(Key::D), in.keys().held(Key::D)}), r);
    }
}

TEST(MouseTest, ClicksBetweenTwoFramesAreReadOneChangeAFrameInTheirOrder) {
    Input in(540, 960);
    const auto left = eng::MouseButton::Left;
    in.mouse().buttonDown(left, {1, 1});
    in.mouse().buttonUp(left, {2, 2});
    in.mouse().buttonDown(left, {3, 3});
    // A move changes no button, so it needs no frame of its own: it joins the third frame, whose
    // position is then (4, 4) and not the (3, 3) of the down.
    in.mouse().move({4, 4});
    const std::vector<std::pair<Reading, eng::Vec2>> expected = {
        {{true, false, true}, {1, 1}}, {{false, true, false}, {2, 2}}, {{true, false, true}, {4, 4}},
        {{false, false, true}, {4, 4}}};
    for (const auto& [r, at] : expected) {
        in.beginFrame();
        EXPECT_EQ((Reading{in.mouse().pressed(left), in.mouse().released(left), in.mouse().held(left)}), r);
        EXPECT_EQ(in.mouse().position(), at) << "the pointer is where it was after the events read so far";
    }
}

TEST(KeyboardTest, ClearingTheMapperLiftsTheFingersOfKeysStillHeld) {
    Input in(540, 960);
    in.keyTouches().bind(Key::D, {67, 120});
    in.keys().keyDown(Key::D);
    in.beginFrame();
    ASSERT_EQ(in.touchCount(), 1u);
    // The key itself stays down; the lost binding is what ends the touch, and the next beginFrame
    // shows it.
    in.keyTouches().clear();
    in.beginFrame();
    ASSERT_EQ(in.touchCount(), 1u);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Cancelled) << "its binding is gone, so is its touch";
    in.beginFrame();
    EXPECT_EQ(in.touchCount(), 0u);

    in.keyTouches().bind(Key::F, {202, 120});
    in.keys().keyDown(Key::F);
    in.beginFrame();
    // No up was sent for D, so a count of 1 also shows that a held key without a binding makes no
    // touch.
    ASSERT_EQ(in.touchCount(), 1u);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Began) << "a new binding presses its own touch";
    EXPECT_EQ(in.touches()[0].position, (eng::Vec2{202, 120}));
}

} // namespace
