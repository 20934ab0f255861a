/*
 * Checks which control a press reaches and what a click then runs. Some tests use `uiClick`, which
 * aims at a named object and returns whether the press got to it; others feed touches, mouse and
 * keys into the input and step frames, so the whole path from input to listener runs. A button's
 * click goes to calls wired in a template and to listeners added in code, and the tests count or
 * record these. A true result from `uiClick` doesn't mean a listener ran, which is why both are
 * checked.
 */
#include "engine/Button.h"
#include "engine/ComponentTypes.h"
#include "engine/Hooks.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Template.h"
#include "engine/Toggle.h"
#include "UiFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using eng::Vec2;

// What a scene-wired click calls.
struct ClickLog : eng::Component {
    // Wired calls and code listeners write to the same list, so their relative order can be
    // compared.
    std::vector<std::string> calls;
};

class UiPointerTest : public test::UiFixture {
protected:
    UiPointerTest() {
        // The fixture is built anew for each test, but the type and its hook are registered once
        // per process; the static initialiser takes care of that.
        static const bool registered = [] {
            eng::ComponentTypes::add<ClickLog>("UiPointerTest.ClickLog");
            eng::Hooks::add<ClickLog>("Record", [](ClickLog& log, const eng::JsonNode& arg) {
                log.calls.push_back("wired " + arg.textOr());
            });
            return true;
        }();
        (void)registered;
    }

    // A 200 x 100 button at (440, 900) on the screen, counting its clicks.
    eng::Button* button(eng::Canvas* on, const char* name = "Play") {
        eng::RectTransform* rt = box(*on, name, {440, 900, 200, 100});
        image(rt);
        auto* b = rt->object().add<eng::Button>();
        b->clicked().connect([this] { ++clicks; });
        return b;
    }

    // Shared by all buttons made through `button`, so a test with several can't tell from it which
    // one was clicked.
    int clicks = 0;
};

TEST_F(UiPointerTest, AButtonUnderAnOverlayIsNotClicked) {
    const struct {
        const char* what;
        // Runs after the button is made, so what it adds to the same canvas is a later sibling and
        // lies on top.
        std::function<void(UiPointerTest&, eng::Canvas& main)> overlay;
        // What counts is whether the image can catch the pointer, not whether it can be seen: one
        // with alpha 0 still blocks, while one that is disabled, inactive or no raycast target
        // lets the press through.
        bool clicked;
    } cases[] = {
        {"nothing over it", [](UiPointerTest&, eng::Canvas&) {}, true},
        {"a later sibling image",
         [](UiPointerTest& t, eng::Canvas& c) { t.image(t.fill(c.object(), "Shade")); }, false},
        {"an image on a canvas sorted above",
         [](UiPointerTest& t, eng::Canvas&) { t.image(t.fill(t.canvas("Popup", 100)->object(), "Shade")); }, false},
        {"an image on a canvas sorted below",
         [](UiPointerTest& t, eng::Canvas&) { t.image(t.fill(t.canvas("Back", -1)->object(), "Shade")); }, true},
        {"an image that is no raycast target",
         [](UiPointerTest& t, eng::Canvas& c) { t.image(t.fill(c.object(), "Shade"))->setRaycastTarget(false); }, true},
        {"a disabled image",
         [](UiPointerTest& t, eng::Canvas& c) { t.image(t.fill(c.object(), "Shade"))->setEnabled(false); }, true},
        {"an image on an inactive object",
         [](UiPointerTest& t, eng::Canvas& c) { t.image(t.fill(c.object(), "Shade"))->object().setActive(false); },
         true},
        {"an image beside it",
         [](UiPointerTest& t, eng::Canvas& c) { t.image(t.box(c, "Beside", {0, 0, 400, 400})); }, true},
        {"a fully transparent image",
         [](UiPointerTest& t, eng::Canvas& c) { t.image(t.fill(c.object(), "Shade"))->setAlpha(0); }, false},
    };
    for (const auto& c : cases) {
        eng::Canvas* main = canvas("Menu");
        button(main);
        c.overlay(*this, *main);
        clicks = 0;
        // Made afresh in each round, so a message from an earlier case can't satisfy this one.
        eng::LogCapture cap;
        EXPECT_EQ(eng::uiClick(e, "Menu/Play"), c.clicked) << c.what;
        EXPECT_EQ(clicks, c.clicked ? 1 : 0) << c.what;
        if (!c.clicked) {
            // (540, 950) is the middle of the button: 440 + 200 / 2 and 900 + 100 / 2.
            EXPECT_TRUE(cap.contains("Click on Menu/Play at (540, 950) reached ")) << c.what;
        }
        // A case may have added a second canvas, and a leftover "Menu" would have the same path as
        // the next one.
        for (eng::Canvas* any : ui().canvases()) e.destroyNow(&any->object());
    }
}

TEST_F(UiPointerTest, AClickRunsTheWiredCallsThenTheListenersUntilTheyAreRemoved) {
    eng::Canvas* c = canvas("Menu");
    const eng::Template t("test/PlayButton", eng::Json::parse(R"({
        "name": "Play",
        "components": [
            {"type": "RectTransform", "sizeDelta": [200, 100]},
            {"type": "Image", "color": [0.2, 0.5, 0.9, 1]},
            {"type": "UiPointerTest.ClickLog"},
            {"type": "Button", "onClick": [{"target": "#", "call": "Record", "arg": "play"}]}
        ]
    })"));
    eng::SceneObject* play = t.instantiate(e, &c->object());
    auto* log = play->get<ClickLog>();
    auto* b = play->get<eng::Button>();
    b->clicked().connect([log] { log->calls.push_back("code 1"); });
    b->clicked().connect([log] { log->calls.push_back("code 2"); });

    EXPECT_TRUE(eng::uiClick(e, "Menu/Play"));
    EXPECT_EQ(log->calls, (std::vector<std::string>{"wired play", "code 1", "code 2"}));

    log->calls.clear();
    // Empties only the list filled by `connect`; the calls from the template are kept in `onClick`
    // and have to be cleared separately.
    b->clicked().clear();
    EXPECT_TRUE(eng::uiClick(e, "Menu/Play"));
    EXPECT_EQ(log->calls, std::vector<std::string>{"wired play"}) << "removing the listeners keeps the wired calls";

    log->calls.clear();
    b->onClick().clear();
    b->clicked().connect([log] { log->calls.push_back("replaced"); });
    EXPECT_TRUE(eng::uiClick(e, "Menu/Play"));
    EXPECT_EQ(log->calls, std::vector<std::string>{"replaced"});

    log->calls.clear();
    b->setInteractable(false);
    // The button still stops the press, so nothing beneath it is clicked by accident, but neither
    // list runs.
    EXPECT_TRUE(eng::uiClick(e, "Menu/Play")) << "it still takes the tap";
    EXPECT_TRUE(log->calls.empty());
}

TEST_F(UiPointerTest, PressesReachTheNearestControlAboveWhatWasHit) {
    eng::Canvas* c = canvas("Menu");
    eng::Button* b = button(c);
    // A label over the button that catches the pointer passes the click to it.
    image(box(*b, "Label", {20, 20, 160, 60}));
    EXPECT_TRUE(eng::uiClick(e, "Menu/Play/Label"));
    // The label has no click handling of its own, so the press climbs to its parent, the button.
    EXPECT_EQ(clicks, 1);

    // A button that is not interactable hides the one below it all the same.
    button(c, "Behind");
    // Both new buttons cover the same rectangle as the first. The later sibling is on top, so
    // Front takes the press meant for Behind.
    eng::Button* front = button(c, "Front");
    front->setInteractable(false);
    clicks = 0;
    EXPECT_TRUE(eng::uiClick(e, "Menu/Front"));
    EXPECT_FALSE(eng::uiClick(e, "Menu/Behind"));
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiPointerTest, UiClickExplainsWhatItCouldNotClick) {
    eng::Canvas* c = canvas("Menu");
    button(c);
    e.createObject("Plain", &c->object());
    eng::LogCapture cap;
    EXPECT_FALSE(eng::uiClick(e, "Menu/Missing"));
    EXPECT_FALSE(eng::uiClick(e, "Menu/Plain"));
    // Comes after the other two attempts, since it changes the scene they look at. The rectangle
    // is still there, so the inactive state is the reason that gets reported.
    c->object().findChild("Play")->setActive(false);
    EXPECT_FALSE(eng::uiClick(e, "Menu/Play"));
    EXPECT_TRUE(cap.contains("Click on Menu/Missing: no such object"));
    EXPECT_TRUE(cap.contains("Click on Menu/Plain: it has no rectangle"));
    EXPECT_TRUE(cap.contains("Click on Menu/Play: it is inactive"));
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiPointerTest, TouchesAndTheMouseClickThroughTheFrame) {
    eng::Canvas* c = canvas("Menu");
    button(c);
    const Vec2 centre{540, 950};
    e.step();

    // The position is in screen pixels, the same as canvas units here because the canvas has no
    // scaler.
    e.input().tap(centre);
    e.step(2);
    EXPECT_EQ(clicks, 1) << "a tap";

    e.input().mouse().buttonDown(eng::MouseButton::Left, centre);
    // Press and release both arrive before the next frame and must still make one click, not be
    // lost as "not held".
    e.input().mouse().buttonUp(eng::MouseButton::Left, centre);
    e.step(2);
    EXPECT_EQ(clicks, 2) << "a mouse click";

    // Down on it, up somewhere else.
    e.input().fingerDown(0, centre);
    e.step();
    // (100, 100) is outside the button, so the release doesn't land on what was pressed.
    e.input().fingerUp(0, {100, 100});
    e.step();
    EXPECT_EQ(clicks, 2);

    // Moving beyond the threshold and back is a drag, not a click.
    e.input().fingerDown(0, centre);
    e.step();
    // The release is back at the starting point, so the drag has to be remembered from the way
    // there; comparing only the two ends would give a click.
    e.input().fingerMove(0, centre + Vec2{30, 0});
    e.step();
    e.input().fingerUp(0, centre);
    e.step();
    EXPECT_EQ(clicks, 2);

    // A small wobble still clicks.
    e.input().fingerDown(0, centre);
    e.step();
    // A move of 5 pixels (4 across, 3 up) stays under the drag threshold, while the 30 above
    // exceeded it.
    e.input().fingerMove(0, centre + Vec2{4, 3});
    e.step();
    e.input().fingerUp(0, centre + Vec2{4, 3});
    e.step();
    EXPECT_EQ(clicks, 3);

    // A cancelled touch does not click.
    e.input().fingerDown(0, centre);
    e.step();
    e.input().fingerCancel(0);
    e.step(2);
    EXPECT_EQ(clicks, 3);

    // Keys that play touches never press UI.
    e.input().keyTouches().bind(eng::Key::D, centre);
    // The bound touch lands in the middle of the button, so the count would rise if the UI took it
    // for a finger.
    e.input().keys().keyDown(eng::Key::D);
    e.step();
    e.input().keys().keyUp(eng::Key::D);
    e.step(2);
    EXPECT_EQ(clicks, 3);
}

TEST_F(UiPointerTest, AnotherFingerCanPressInTheFrameThePointerFingerLifts) {
    eng::Canvas* c = canvas("Menu");
    button(c);
    e.step();
    // This finger holds the pointer first, on an empty spot of the screen.
    e.input().fingerDown(0, {100, 100});
    e.step();
    e.input().fingerUp(0, {100, 100});
    // Lands in the same frame as the other's release. The pointer must be let go and taken up
    // again within that frame, or this press would be missed.
    e.input().fingerDown(1, {540, 950});
    e.step();
    e.input().fingerUp(1, {540, 950});
    e.step(2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiPointerTest, AListenerThatThrowsIsLoggedAndTheNextClickStillWorks) {
    eng::Button* b = button(canvas("Menu"));
    bool fail = true;
    // Added after the counting listener, which therefore runs first and counts even the click that
    // fails.
    b->clicked().connect([&fail] {
        if (fail) throw std::runtime_error("no such song");
    });
    eng::LogCapture cap;
    e.input().tap({540, 950});
    e.step(2);
    EXPECT_TRUE(cap.contains("onPointerClick failed on Menu/Play: no such song"));
    fail = false;
    e.input().tap({540, 950});
    e.step(2);
    // One for the failed click and one for the next: the exception stopped neither the frame nor
    // later clicks.
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiPointerTest, AToggleFlipsOnClickAndShowsItsCheckmark) {
    eng::Canvas* c = canvas("Options");
    eng::RectTransform* rt = box(*c, "Sound", {440, 900, 200, 100});
    image(rt);
    auto* toggle = rt->object().add<eng::Toggle>();
    eng::Image* check = image(box(*rt, "Check", {0, 0, 50, 50}));
    check->setRaycastTarget(false);
    // Brings the image in line with the toggle at once: it is hidden before the first click
    // because the toggle starts off.
    toggle->setCheckmark(check);
    std::vector<bool> seen;
    toggle->changed().connect([&](bool on) { seen.push_back(on); });

    EXPECT_FALSE(check->enabled());
    EXPECT_TRUE(eng::uiClick(e, "Options/Sound"));
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(check->enabled());
    EXPECT_TRUE(eng::uiClick(e, "Options/Sound"));
    toggle->setIsOnWithoutNotify(true);
    toggle->setIsOn(true);
    // Only the two clicks are recorded. The quiet setter sends nothing, and `setIsOn(true)` then
    // finds the toggle already on.
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_TRUE(check->enabled());
}

} // namespace
