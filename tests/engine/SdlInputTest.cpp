/*
 * Feeds hand-made SDL events to the input adapter and checks the touches, mouse state and keys
 * that come out. Touches are read after the input begins a frame, as a list of finger, phase and
 * position. Positions come out in output pixels from the bottom left: twice the window points,
 * with y turned over. The left mouse button appears as finger 0, while real fingers get small ids
 * from 1. No window is opened.
 */
#include "engine/Input.h"
#include "engine/SdlInput.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <vector>

namespace {

using eng::TouchPhase;
using eng::Vec2;

struct Seen {
    int finger;
    TouchPhase phase;
    Vec2 position;
    friend bool operator==(const Seen&, const Seen&) = default;
};
using Frame = std::vector<Seen>;

std::ostream& operator<<(std::ostream& os, const Seen& s) {
    // The array is indexed by the phase's value, so it must keep the order of TouchPhase.
    // GoogleTest uses this operator to print readable values when a comparison fails.
    static const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Cancelled"};
    return os << s.finger << ":" << names[static_cast<int>(s.phase)] << "@" << s.position.x << "," << s.position.y;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    // SDL gives finger positions as fractions of the window, from 0 to 1 and from the top left,
    // unlike the whole window points of mouse events.
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    // This tells a real mouse from SDL_TOUCH_MOUSEID, the mark SDL puts on mouse events that it
    // makes from touches.
    e.button.which = which;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 buttons) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    // A bit mask of the buttons held during the motion, not a button number, so callers pass
    // values such as SDL_BUTTON_LMASK.
    e.motion.state = buttons;
    return e;
}

// A window of 540 x 960 points drawn at 1080 x 1920 pixels, as on a high-density screen.
class SdlInputTest : public ::testing::Test {
protected:
    SdlInputTest() { sdl.setWindowSize(540, 960); }

    void feed(const std::vector<SDL_Event>& events) {
        // True means that the event is of a kind the adapter handles, not that it had an effect:
        // unknown fingers and mouse echoes pass through here as well.
        for (const SDL_Event& e : events) EXPECT_TRUE(sdl.handle(e));
    }
    Frame frame() {
        // Each call begins a new frame, so two calls in a row show how a touch goes on without new
        // events.
        input.beginFrame();
        Frame out;
        for (const eng::Touch& t : input.touches()) out.push_back({t.fingerId, t.phase, t.position});
        return out;
    }

    eng::Input input{1080, 1920};
    // Declared after the input because it is built from it.
    eng::SdlInput sdl{input};
};

TEST_F(SdlInputTest, FingerEventsGiveTouchPhasesInBottomLeftPixels) {
    feed({finger(SDL_FINGERDOWN, 9001, 0.25f, 0.25f)});
    // 0.25 * 1080 = 270 and (1 - 0.25) * 1920 = 1440; SDL's finger id 9001 becomes 1.
    EXPECT_EQ(frame(), (Frame{{1, TouchPhase::Began, {270, 1440}}})) << "a quarter down from the top";
    feed({finger(SDL_FINGERMOTION, 9001, 0.5f, 1.0f)});
    EXPECT_EQ(frame(), (Frame{{1, TouchPhase::Moved, {540, 0}}}));
    EXPECT_EQ(frame(), (Frame{{1, TouchPhase::Stationary, {540, 0}}}));
    feed({finger(SDL_FINGERUP, 9001, 0.5f, 1.0f)});
    EXPECT_EQ(frame(), (Frame{{1, TouchPhase::Ended, {540, 0}}}));
    // An ended touch is reported in one frame and is gone in the next.
    EXPECT_EQ(frame(), Frame{});
}

TEST_F(SdlInputTest, TwoFingersGetSmallIdsThatAreReusedOnceLifted) {
    feed({finger(SDL_FINGERDOWN, 5000, 0, 0), finger(SDL_FINGERDOWN, 5000, 0, 0, 8)});
    const Frame both = frame();
    ASSERT_EQ(both.size(), 2u) << "the same finger number on two devices is two fingers";
    EXPECT_EQ(both[0].finger, 1);
    EXPECT_EQ(both[1].finger, 2);

    // A touch screen numbers each new touch afresh; a long session must never reach the
    // ids the key mapper uses.
    for (SDL_FingerID id = 6000; id < 6000 + 2 * eng::KeyTouchMapper::kFirstFinger; ++id) {
        // Down and up arrive before a single frame, so two frames follow to let the short touch
        // begin and end. The first two fingers stay down all the while, which is why the next new
        // one gets id 3.
        feed({finger(SDL_FINGERDOWN, id, 0.1f, 0.1f), finger(SDL_FINGERUP, id, 0.1f, 0.1f)});
        frame();
        frame();
    }
    feed({finger(SDL_FINGERDOWN, 99999, 0.1f, 0.1f)});
    const Frame now = frame();
    ASSERT_EQ(now.size(), 3u);
    EXPECT_EQ(now[2].finger, 3);
}

TEST_F(SdlInputTest, EventsOfAFingerTheWindowNeverSawGoDownAreIgnored) {
    feed({finger(SDL_FINGERMOTION, 42, 0.5f, 0.5f), finger(SDL_FINGERUP, 42, 0.5f, 0.5f)});
    EXPECT_EQ(frame(), Frame{});
    feed({finger(SDL_FINGERDOWN, 43, 0.5f, 0.5f)});
    EXPECT_EQ(frame().at(0).finger, 1) << "the ignored finger took no id";
}

TEST_F(SdlInputTest, WindowPointsBecomeOutputPixelsFromTheBottomLeft) {
    struct Case {
        int x, y;
        Vec2 pixel;
    };
    // The flip is made in window points and then scaled: y 959 gives (960 - 959) * 2 = 2, and y 0
    // gives 1920, the top edge of the output and not its last row, 1919.
    const Case cases[] = {{0, 0, {0, 1920}}, {540, 960, {1080, 0}}, {135, 240, {270, 1440}}, {270, 959, {540, 2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        feed({mouseMotion(c.x, c.y, 0)});
        input.beginFrame();
        EXPECT_EQ(input.mouse().position(), c.pixel);
    }
}

TEST_F(SdlInputTest, TheLeftMouseButtonIsFingerZeroAndTheOthersAreNot) {
    feed({mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 135, 240)});
    EXPECT_EQ(frame(), (Frame{{0, TouchPhase::Began, {270, 1440}}}));
    EXPECT_TRUE(input.mouse().pressed(eng::MouseButton::Left));
    feed({mouseMotion(270, 480, SDL_BUTTON_LMASK)});
    EXPECT_EQ(frame(), (Frame{{0, TouchPhase::Moved, {540, 960}}})) << "a drag moves the finger";
    feed({mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 270, 480)});
    EXPECT_EQ(frame(), (Frame{{0, TouchPhase::Ended, {540, 960}}}));
    EXPECT_TRUE(input.mouse().released(eng::MouseButton::Left));

    // Pressing and dragging with the right button moves the pointer but makes no finger 0, and
    // neither does the side button.
    feed({mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10), mouseMotion(20, 20, SDL_BUTTON_RMASK),
          mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 10, 10)});
    EXPECT_EQ(frame(), Frame{}) << "only the left button taps";
    EXPECT_TRUE(input.mouse().pressed(eng::MouseButton::Right));
    EXPECT_FALSE(input.mouse().held(eng::MouseButton::Left)) << "a side button is not a left click";
}

TEST_F(SdlInputTest, AMouseEchoOfATouchIsNotASecondTouch) {
    // SDL can report one touch both as a finger and as a mouse press. If the marked mouse event
    // were not dropped, a single tap would give fingers 0 and 1 at once.
    feed({finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 270, 480,
                                                             SDL_TOUCH_MOUSEID)});
    EXPECT_EQ(frame(), (Frame{{1, TouchPhase::Began, {540, 960}}}));
    EXPECT_FALSE(input.mouse().held(eng::MouseButton::Left));
}

TEST_F(SdlInputTest, KeysAndTextReachTheKeyboard) {
    SDL_Event down{}, text{}, up{};
    down.type = SDL_KEYDOWN;
    down.key.keysym.sym = SDLK_d;
    text.type = SDL_TEXTINPUT;
    // This letter takes more than one byte in UTF-8, so the check below fails if text is cut short
    // or changed on its way.
    std::strcpy(text.text.text, "ầ");
    up.type = SDL_KEYUP;
    up.key.keysym.sym = SDLK_ESCAPE;
    feed({down, text});
    input.beginFrame();
    EXPECT_TRUE(input.keys().pressed(eng::Key::D));
    EXPECT_EQ(input.keys().text(), "ầ");
    // The release of a key that was never pressed still counts as handled.
    feed({up});

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // False tells the caller that the event was not taken, so a quit is left for it to deal with.
    EXPECT_FALSE(sdl.handle(quit)) << "not an input event";
}

} // namespace
