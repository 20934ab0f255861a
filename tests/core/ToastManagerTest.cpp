/*
 * Shows toasts through tap::ToastManager and follows them frame by frame. The manager puts a toast
 * object under the current screen's ToastHolder, where it rises from y -400 to -350 in game time,
 * hides and calls its callback. A hidden toast is reused by a later showing. The manager outlives
 * a change of screen, while holders and toasts go with theirs. The tests load small scenes and
 * count exact frames, so they depend on the fixed headless step.
 */
#include "core/CoreComponents.h"
#include "core/Toast.h"
#include "core/ToastHolder.h"
#include "core/ToastManager.h"
#include "engine/CallLog.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// The rise: 2.5 s of game time, 150 frames at the headless 1/60 s step.
constexpr int kRiseFrames = 150;
// Frame 75 of 150, which is 1.25 s into the rise.
constexpr int kMidRiseFrames = kRiseFrames / 2;

// "Menu" holds toasts under Canvas/Toasts; "Bare" has no holder; "Duplicate" also
// carries a ToastManager of its own, as a screen made in an editor might.
void addScreens(eng::Engine& e) {
    const auto screen = [](eng::Engine& en, bool withHolder) {
        eng::SceneObject* canvas = en.createObject("Canvas");
        canvas->add<eng::Canvas>();
        eng::SceneObject* toasts = en.createObject("Toasts", canvas);
        auto* rect = toasts->add<eng::RectTransform>();
        // Anchors at opposite corners with no size difference make the rectangle fill the canvas.
        rect->setAnchors({0, 0}, {1, 1});
        rect->setSizeDelta({0, 0});
        if (withHolder) toasts->add<tap::ToastHolder>();
    };
    // The lambda is captured by value because the scene is built when it is loaded, after
    // addScreens has returned.
    e.scenes().add("Menu", [screen](eng::Engine& en) { screen(en, true); });
    e.scenes().add("Bare", [screen](eng::Engine& en) { screen(en, false); });
    e.scenes().add("Duplicate", [screen](eng::Engine& en) {
        screen(en, true);
        en.createObject("Toasts service")->add<tap::ToastManager>();
    });
}

class ToastManagerTest : public ::testing::Test {
protected:
    ToastManagerTest() {
        // Types and scenes are registered before the start, which loads "Menu" at once. The step
        // after it lets the screen's components wake.
        tap::registerCoreComponents();
        addScreens(e);
        e.start("Menu");
        e.step();
    }

    void goTo(const char* scene) {
        // The load is followed by a frame so that the new screen is in place, and the old one
        // gone, when the caller looks.
        e.scenes().load(scene);
        e.step();
    }

    static tap::ToastManager& manager() { return *tap::ToastManager::Instance(); }

    // Shows a toast counting its completions in `done`; returns the toast object shown.
    eng::SceneObject* show(const std::string& text, int& done) {
        // The callback holds done by reference, so the caller's counter must live as long as the
        // toast can still finish.
        manager().showToast(text, false, [&done] { ++done; });
        eng::SceneObject* holder = e.activeScene().find("Canvas/Toasts");
        // Takes the last child because a shown toast is placed last among its siblings, even when
        // its object is reused. Without a holder, or with an empty one, the result is null.
        return holder && holder->childCount() > 0 ? holder->child(holder->childCount() - 1) : nullptr;
    }

    static float y(const eng::SceneObject* toast) { return toast->get<eng::RectTransform>()->anchoredPosition().y; }

    eng::Engine e{test::headless()};
};

TEST_F(ToastManagerTest, RisesFromItsStartAlongOutQuadThenHidesAndCallsDoneOnce) {
    int done = 0;
    eng::SceneObject* toast = show("a", done);
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->getInChildren<eng::Text>()->text(), "a");
    EXPECT_EQ(toast->get<tap::Toast>()->infoText, "a");
    EXPECT_FLOAT_EQ(y(toast), -400);

    e.step(kMidRiseFrames);
    const float half = 0.5f;
    // Out-quad at half time has covered 1 - 0.5 * 0.5 = 0.75 of the way, so y is -400 + 50 * 0.75
    // = -362.5.
    EXPECT_NEAR(y(toast), -400 + 50 * (1 - (1 - half) * (1 - half)), 1e-3) << "out-quad at half time";

    // Another 74 frames make 149, one short of the end, where the toast must still be showing. The
    // single step after it completes the rise.
    e.step(kRiseFrames - kMidRiseFrames - 1);
    EXPECT_TRUE(toast->activeSelf());
    EXPECT_EQ(done, 0);
    e.step();
    EXPECT_FLOAT_EQ(y(toast), -350);
    EXPECT_FALSE(toast->activeSelf());
    EXPECT_EQ(done, 1);
    // Runs a second full length to show that a finished toast does not call back again.
    e.step(kRiseFrames);
    EXPECT_EQ(done, 1);
}

TEST_F(ToastManagerTest, AtTimeScaleZeroTheRiseHaltsButTheBackgroundStillFitsInRealTime) {
    e.time().setTimeScale(0);
    int done = 0;
    eng::SceneObject* toast = show("Không có mạng", done);
    ASSERT_NE(toast, nullptr);
    auto* background = toast->get<eng::RectTransform>();
    const eng::Vec2 templateSize = background->sizeDelta();

    // Headless, the fixed step is the frame step: the fit comes with the second frame.
    ASSERT_DOUBLE_EQ(e.time().fixedDt(), e.config().frameDt);
    e.step();
    EXPECT_EQ(background->sizeDelta(), templateSize);
    e.step();
    const eng::Vec2 label = toast->getInChildren<eng::Text>()->rectTransform()->sizeDelta();
    EXPECT_GT(label.x, 0);
    EXPECT_GT(label.y, 0);
    // The background is the label's size plus 10 in each direction, so it follows the text and not
    // the template's size.
    EXPECT_EQ(background->sizeDelta(), (eng::Vec2{label.x + 10, label.y + 10}));

    // Twice the normal rise passes with no movement. The full 150 frames are then still needed
    // once the scale is back to 1.
    e.step(kRiseFrames * 2);
    EXPECT_FLOAT_EQ(y(toast), -400);
    EXPECT_EQ(done, 0);
    e.time().setTimeScale(1);
    e.step(kRiseFrames);
    EXPECT_FLOAT_EQ(y(toast), -350);
    EXPECT_EQ(done, 1);
}

TEST_F(ToastManagerTest, TwoShowingToastsUseTwoObjectsAndAThirdReusesTheFirstFreed) {
    int done = 0;
    // A Ref turns false when its object is destroyed, so the asserts below also show that showing
    // the second toast did not destroy the first.
    eng::Ref<eng::SceneObject> first(show("first", done));
    e.step(10);
    eng::Ref<eng::SceneObject> second(show("second", done));
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_NE(first.get(), second.get());
    EXPECT_GT(second->siblingIndex(), first->siblingIndex()) << "the newest is drawn on top";
    EXPECT_FLOAT_EQ(y(second.get()), -400) << "toasts do not stack";

    // The first toast had a lead of 10 frames, so it ends after 140 of these and the second after
    // 150. Both are free by now, and the first was freed earlier.
    e.step(kRiseFrames);
    EXPECT_EQ(done, 2);
    eng::SceneObject* third = show("third", done);
    EXPECT_EQ(third, first.get());
    EXPECT_TRUE(third->activeSelf());
    EXPECT_EQ(third->getInChildren<eng::Text>()->text(), "third");
    EXPECT_FLOAT_EQ(y(third), -400);
    // Still two objects, so the third showing created none.
    EXPECT_EQ(e.activeScene().find("Canvas/Toasts")->childCount(), 2u);
}

TEST_F(ToastManagerTest, ADoneCallbackMayShowTheNextToastOnTheSameObject) {
    int done = 0;
    eng::SceneObject* second = nullptr;
    std::string shown;
    // The callback still reads its own text after showing the next toast, so replacing
    // the callback while it runs would free that text under it.
    manager().showToast("first", false, [&, text = std::string("second")] {
        second = show(text, done);
        shown = text;
    });
    e.step(kRiseFrames);
    EXPECT_EQ(shown, "second");
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->activeSelf());
    EXPECT_EQ(second->get<tap::Toast>()->infoText, "second");
    // The second toast began when the first one ended, so it needs a full rise of its own. Only
    // its callback counts in done, hence 1.
    e.step(kRiseFrames);
    EXPECT_FLOAT_EQ(y(second), -350);
    EXPECT_EQ(done, 1);
}

TEST_F(ToastManagerTest, AToastDestroyedWithItsScreenNeverCallsDoneAndTheNextScreenGetsAFreshOne) {
    int done = 0;
    eng::Ref<eng::SceneObject> toast(show("leaving", done));
    e.step(kMidRiseFrames);
    // Loading "Menu" over itself still replaces the screen, so the toast is destroyed halfway
    // through its rise.
    goTo("Menu");
    EXPECT_FALSE(toast);
    e.step(kRiseFrames);
    EXPECT_EQ(done, 0);

    eng::SceneObject* next = show("back", done);
    ASSERT_NE(next, nullptr);
    // The new toast must hang under the new screen's holder, which shows that the manager kept no
    // link to the destroyed one.
    EXPECT_EQ(next->parent(), e.activeScene().find("Canvas/Toasts"));
    e.step(kRiseFrames);
    EXPECT_EQ(done, 1);
}

TEST_F(ToastManagerTest, WithoutAHolderTheErrorIsLoggedAndDoneNeverCalled) {
    ASSERT_TRUE(tap::ToastHolder::Instance);
    goTo("Bare");
    EXPECT_FALSE(tap::ToastHolder::Instance) << "the holder went with its screen";
    int done = 0;
    EXPECT_EQ(show("nowhere", done), nullptr);
    EXPECT_EQ(e.log().count("Can not find toast holder. Please add one"), 1);
    // No toast is created at all when there is no holder, so nothing is left behind in the scene.
    EXPECT_EQ(e.findFirst<tap::Toast>(), nullptr);
    e.step(kRiseFrames * 2);
    EXPECT_EQ(done, 0);
}

TEST_F(ToastManagerTest, ADuplicateManagerUnloadedWithItsScreenLeavesTheKeptOneWorking) {
    tap::ToastManager* kept = &manager();
    EXPECT_EQ(kept->object().name(), "(singleton) ToastManager");
    goTo("Duplicate");
    // One is the kept manager, the other came with the "Duplicate" screen. Going back to "Menu"
    // removes only the latter.
    ASSERT_EQ(e.findAll<tap::ToastManager>().size(), 2u);
    EXPECT_EQ(tap::ToastManager::Instance(), kept) << "a manager waking in a scene does not take over";
    goTo("Menu");
    EXPECT_EQ(e.findAll<tap::ToastManager>().size(), 1u);
    EXPECT_EQ(tap::ToastManager::Instance(), kept);

    int done = 0;
    ASSERT_NE(show("still here", done), nullptr);
    e.step(kRiseFrames);
    EXPECT_EQ(done, 1);
}

TEST_F(ToastManagerTest, AToastOutlivingItsManagerJustHidesAtTheEnd) {
    int done = 0;
    eng::SceneObject* toast = show("orphan", done);
    // Destroys the manager while the toast is rising. The toast carries its own callback, so it
    // still hides and done still reaches 1.
    e.destroy(&manager().object());
    e.step(kRiseFrames);
    EXPECT_FALSE(toast->activeSelf());
    EXPECT_EQ(done, 1);
}

// A toast template that is missing or broken shows nothing that rises and never
// calls back; each showing is logged.
TEST(ToastBrokenTemplateTest, NothingRisesAndDoneIsNeverCalled) {
    // A missing template leaves no object. A broken one is created before the fault is found, and
    // it is not reused, so two showings leave two objects.
    struct Case {
        const char* name;
        const char* tmpl;  // nullptr: no file at all
        const char* logged;
        std::size_t objectsLeft;
    };
    const Case cases[] = {
        {"missing", nullptr, "Toast template missing: toast not shown", 0},
        {"without a Toast component", R"({"name": "Toast", "components": [{"type": "RectTransform"}]})",
         "Toast template has no Toast component; \"lost\" not shown", 2},
        {"without a rectangle", R"({"name": "Toast", "components": [{"type": "Toast"}]})",
         "Toast Canvas/Toasts/Toast has no rectangle; it cannot rise", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the engine, so the content folder outlives it. With no template written,
        // the folder stays empty for the "missing" case.
        const test::TempFolder content;
        if (c.tmpl) content.write("Toast.tmpl", c.tmpl);
        eng::EngineConfig config = test::headless();
        config.contentRoot = content.path();
        eng::Engine e(config);
        tap::registerCoreComponents();
        addScreens(e);
        e.start("Menu");
        e.step();

        int done = 0;
        // Shown twice to check that the message is logged for each showing and not just for the
        // first.
        for (int i = 0; i < 2; ++i) tap::ToastManager::Instance()->showToast("lost", false, [&done] { ++done; });
        EXPECT_EQ(e.log().count(c.logged), 2);
        EXPECT_EQ(e.activeScene().find("Canvas/Toasts")->childCount(), c.objectsLeft);
        // Waits two full rises, so a callback that was only late would be caught.
        e.step(kRiseFrames * 2);
        EXPECT_EQ(done, 0);
    }
}

} // namespace
