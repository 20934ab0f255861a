/*
 * Tests CanvasHelper, which fits a canvas's SafeArea child to the usable part of the screen and
 * reports changes of resolution and orientation. A test changes the screen through the input or
 * the UI system and steps the engine; the first helper then notices the change, updates the shared
 * static state, and has every helper refitted or an event raised. Whether the app counts as mobile
 * decides which changes are watched. The static state outlives an engine, so the fixture makes
 * each test start as a new run.
 */
#include "core/CanvasHelper.h"
#include "core/CoreComponents.h"
#include "engine/CallLog.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Json.h"
#include "engine/RectTransform.h"
#include "engine/Template.h"
#include "engine/UiSystem.h"
#include "platform/FakeServices.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using eng::ScreenOrientation;
using tap::CanvasHelper;

// Anchors in the centre and a size of 10 x 20 differ from any fitted result, so an untouched child
// can be told from a fitted one.
constexpr const char* kSafeAreaChild = R"([{"name": "SafeArea", "components": [
    {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [10, 20]}]}])";

// Clear of a notch at the top and a gesture bar at the bottom of a 1080 x 2400 phone.
constexpr eng::PixelRect kNotched{0, 80, 1080, 2200};

eng::EngineConfig phoneScreen() {
    eng::EngineConfig c = test::headless();
    c.screenWidth = 1080;
    c.screenHeight = 2400;
    return c;
}

class ScreenCanvasHelperTest : public ::testing::Test {
protected:
    ScreenCanvasHelperTest() {
        tap::registerCoreComponents();
        // The screen is remembered for the whole run; each test is a run of its own.
        CanvasHelper::screenInfoTaken = false;
    }

    // A root canvas with a helper; `extra` adds components after them.
    CanvasHelper* helper(const char* name, const char* children = kSafeAreaChild, const std::string& extra = "") {
        // The arguments are pasted into the JSON as they are: children has to be a complete array,
        // and extra has to begin with a comma.
        const std::string json = std::string(R"({"name": ")") + name +
                                 R"(", "components": [{"type": "Canvas"}, {"type": "CanvasHelper"})" + extra +
                                 R"(], "children": )" + children + "}";
        eng::SceneObject* o = eng::Template("test/HelpedCanvas", eng::Json::parse(json)).instantiate(e);
        return o->get<CanvasHelper>();
    }

    // Nothing is checked for null, so the canvas must have a direct child "SafeArea" with a
    // RectTransform.
    static eng::RectTransform& safeArea(const CanvasHelper* h) {
        return *h->object().findChild("SafeArea")->get<eng::RectTransform>();
    }

    static void expectAnchors(const eng::RectTransform& rect, eng::Vec2 min, eng::Vec2 max) {
        EXPECT_NEAR(rect.anchorMin().x, min.x, 1e-5);
        EXPECT_NEAR(rect.anchorMin().y, min.y, 1e-5);
        EXPECT_NEAR(rect.anchorMax().x, max.x, 1e-5);
        EXPECT_NEAR(rect.anchorMax().y, max.y, 1e-5);
    }

    // Counts both events for as long as this engine lives.
    void listen() {
        eng::SceneObject* listener = e.createObject("Listener");
        CanvasHelper::onResolutionChange.connect(*listener, {listener}, [this] { ++resolutionChanges; });
        CanvasHelper::onOrientationChange.connect(*listener, {listener}, [this] { ++orientationChanges; });
    }

    void setScreen(int width, int height) { e.input().setScreenSize(width, height); }

    // The counters stand above the engine so that they are destroyed after it; the connected
    // callbacks write to them through this.
    int resolutionChanges = 0;
    int orientationChanges = 0;
    eng::Engine e{phoneScreen()};
    platform::FakeServices fakes = platform::installFakeServices(e);
    eng::UiSystem& ui = eng::ui(e);
};

TEST_F(ScreenCanvasHelperTest, TheSafeAreaChildIsFittedWhenItStarts) {
    ui.setSafeArea(kNotched);
    CanvasHelper* fitted = helper("Canvas");
    // A "SafeArea" further down is not the canvas's own.
    CanvasHelper* plain = helper("Plain", R"([{"name": "Panel", "components": [{"type": "RectTransform"}],
        "children": [{"name": "SafeArea", "components": [{"type": "RectTransform"}]}]}])");
    // The child is looked up as soon as the template is instantiated, but fitted only in the step
    // below.
    EXPECT_EQ(plain->safeAreaRect.get(), nullptr);
    e.step();

    // Anchors are pixels divided by the screen size, with y counted from the bottom: 80 / 2400 =
    // 0.0333 and (80 + 2200) / 2400 = 0.95. The full width gives 0 and 1.
    expectAnchors(safeArea(fitted), {0, 80.0f / 2400}, {1, 0.95f});
    EXPECT_NEAR(safeArea(fitted).anchorMin().y, 0.0333f, 1e-4);
    const eng::SceneObject* panel = plain->object().findChild("Panel");
    expectAnchors(*panel->get<eng::RectTransform>(), {0.5f, 0.5f}, {0.5f, 0.5f});
    expectAnchors(*panel->findChild("SafeArea")->get<eng::RectTransform>(), {0.5f, 0.5f}, {0.5f, 0.5f});
}

TEST_F(ScreenCanvasHelperTest, OnlyTheFirstPollsAndASafeAreaChangeRefitsEveryHelper) {
    // The safe area is watched on a phone only; without this flag the change below would go
    // unnoticed.
    fakes.appInfo->mobile = true;
    CanvasHelper* first = helper("First");
    CanvasHelper* second = helper("Second");
    e.step();
    expectAnchors(safeArea(second), {0, 0}, {1, 1});

    // While the first one sleeps nobody looks at the screen.
    first->setEnabled(false);
    // The second helper is awake but does not take over: a disabled first helper keeps its place,
    // and only its destruction passes polling on.
    ui.setSafeArea(kNotched);
    e.step(2);
    expectAnchors(safeArea(first), {0, 0}, {1, 1});
    expectAnchors(safeArea(second), {0, 0}, {1, 1});

    first->setEnabled(true);
    e.step();
    EXPECT_EQ(CanvasHelper::lastSafeArea, kNotched);
    expectAnchors(safeArea(first), {0, 80.0f / 2400}, {1, 0.95f});
    expectAnchors(safeArea(second), {0, 80.0f / 2400}, {1, 0.95f});
}

TEST_F(ScreenCanvasHelperTest, DestroyingTheFirstHandsPollingAndTheSizesToTheNext) {
    fakes.appInfo->mobile = true;
    CanvasHelper* first = helper("First");
    // Half the screen's pixels per unit: 540 x 1200 units.
    CanvasHelper* second = helper("Second", kSafeAreaChild,
                                  R"(, {"type": "CanvasScaler", "referenceResolution": [540, 1200]})");
    e.step();
    // The second canvas measures 540 x 1200 units, so this answer can only come from the first.
    EXPECT_EQ(CanvasHelper::GetCanvasSize(), (eng::Vec2{1080, 2400}));

    e.destroy(&first->object());
    // The step lets the destruction take effect before the size is asked for again.
    e.step();
    EXPECT_EQ(CanvasHelper::GetCanvasSize(), (eng::Vec2{540, 1200}));
    ui.setSafeArea(kNotched);
    e.step();
    expectAnchors(safeArea(second), {0, 80.0f / 2400}, {1, 0.95f});
}

TEST_F(ScreenCanvasHelperTest, SizeQueriesAnswerZeroWithoutHelpersAndPreferTheFirstSafeArea) {
    EXPECT_EQ(CanvasHelper::GetCanvasSize(), (eng::Vec2{0, 0}));
    EXPECT_EQ(CanvasHelper::GetSafeAreaSize(), (eng::Vec2{0, 0}));

    helper("NoSafeArea", "[]");
    e.step();
    // Without a SafeArea child in any helper, the size of the canvas itself is the answer.
    EXPECT_EQ(CanvasHelper::GetSafeAreaSize(), (eng::Vec2{1080, 2400}));
    helper("WithSafeArea");
    // The search goes past the first helper to one that has a SafeArea. That helper has not
    // started yet, so its child still has its own size of 10 x 20.
    EXPECT_EQ(CanvasHelper::GetSafeAreaSize(), (eng::Vec2{10, 20}));
    EXPECT_EQ(CanvasHelper::GetCanvasSize(), (eng::Vec2{1080, 2400}));
}

TEST_F(ScreenCanvasHelperTest, OnADesktopAResizeIsAResolutionChange) {
    CanvasHelper* h = helper("Canvas");
    listen();
    e.step();

    setScreen(2400, 1080);
    // Two frames but one event: the new size is remembered when it is reported, so the second
    // frame finds no difference.
    e.step(2);
    EXPECT_EQ(resolutionChanges, 1);
    EXPECT_TRUE(CanvasHelper::isLandscape());
    EXPECT_EQ(CanvasHelper::lastResolution, (eng::Vec2{2400, 1080}));

    setScreen(1080, 1920);
    e.step();
    EXPECT_EQ(resolutionChanges, 2);
    EXPECT_FALSE(CanvasHelper::isLandscape());

    // Orientation and safe area are a phone's: a desktop does not watch them.
    ui.setOrientation(ScreenOrientation::LandscapeLeft);
    ui.setSafeArea(kNotched);
    e.step();
    EXPECT_EQ(orientationChanges, 0);
    EXPECT_EQ(resolutionChanges, 2);
    expectAnchors(safeArea(h), {0, 0}, {1, 1});
}

TEST_F(ScreenCanvasHelperTest, OnAPhoneTurningIsAnOrientationChange) {
    fakes.appInfo->mobile = true;
    helper("Canvas");
    listen();
    e.step();
    // The orientation is set apart from the size because the two reach the helper by different
    // ways, the UI system and the input; a real turn changes both.
    struct Turn {
        ScreenOrientation orientation;
        int width, height;
        bool landscape;
    };
    const Turn turns[] = {
        {ScreenOrientation::LandscapeLeft, 2400, 1080, true},
        {ScreenOrientation::PortraitUpsideDown, 1080, 2400, false},
        {ScreenOrientation::LandscapeRight, 2400, 1080, true},
        {ScreenOrientation::Portrait, 1080, 2400, false},
    };
    int expected = 0;
    for (const Turn& t : turns) {
        SCOPED_TRACE(static_cast<int>(t.orientation));
        ui.setOrientation(t.orientation);
        setScreen(t.width, t.height);
        e.step(2);
        // Each turn adds exactly one event, although two frames pass and the size changes too.
        EXPECT_EQ(orientationChanges, ++expected);
        EXPECT_EQ(CanvasHelper::isLandscape(), t.landscape);
        EXPECT_EQ(CanvasHelper::lastOrientation, t.orientation);
        EXPECT_EQ(CanvasHelper::lastResolution, (eng::Vec2{float(t.width), float(t.height)}));
    }
    // A phone's size follows its orientation; it is never a resolution change.
    setScreen(1080, 1920);
    e.step();
    EXPECT_EQ(resolutionChanges, 0);
    EXPECT_EQ(orientationChanges, expected);
}

TEST_F(ScreenCanvasHelperTest, APhoneThatStartsInLandscapeIsNotCalledLandscape) {
    fakes.appInfo->mobile = true;
    CanvasHelper* portrait = helper("Canvas");
    listen();
    e.step();
    // The landscape state is static and the fixture does not reset it, so a turn to a portrait
    // orientation makes it false whatever ran before.
    ui.setOrientation(ScreenOrientation::PortraitUpsideDown);
    e.step();
    ASSERT_FALSE(CanvasHelper::isLandscape());

    // The next run starts held sideways.
    e.destroy(&portrait->object());
    e.step();
    // Makes the next helper take the screen as its starting point. Otherwise the sideways screen
    // would count as a turn from the remembered portrait.
    CanvasHelper::screenInfoTaken = false;
    ui.setOrientation(ScreenOrientation::LandscapeLeft);
    setScreen(2400, 1080);
    helper("Canvas");
    e.step(2);
    EXPECT_EQ(CanvasHelper::lastOrientation, ScreenOrientation::LandscapeLeft);
    // The one event is the turn to upside down earlier on. The landscape start is recorded in
    // lastOrientation but raises nothing, and the landscape state moves only with a change.
    EXPECT_EQ(orientationChanges, 1);
    EXPECT_FALSE(CanvasHelper::isLandscape());
}

TEST_F(ScreenCanvasHelperTest, AZeroScreenLeavesTheSafeAreaAlone) {
    // Anchors are found by dividing by the screen size, so a size of 0 would give values that are
    // not finite. Both the fit at the start and a direct call have to leave the child alone.
    setScreen(0, 0);
    CanvasHelper* h = helper("Canvas");
    e.step();
    expectAnchors(safeArea(h), {0.5f, 0.5f}, {0.5f, 0.5f});
    h->ApplySafeArea();
    expectAnchors(safeArea(h), {0.5f, 0.5f}, {0.5f, 0.5f});
}

} // namespace
