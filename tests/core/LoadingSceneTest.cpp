/*
 * Drives the loading overlay frame by frame in a headless engine and checks the label, the active
 * objects and the drawn quads. Instance() builds the overlay from a template and then gives that
 * same object until it is destroyed, so a test with its own template must mount it before touching
 * the overlay. A load runs from StartLoading(), which resets the label, through a count that holds
 * at 99%, to EndLoading(), which fires onHide at once and hides after a short wait. Two tests
 * build their own engine over a folder with no usable template and expect no overlay.
 */
#include "core/AlphaLoading.h"
#include "core/CoreComponents.h"
#include "core/SceneLoading.h"
#include "engine/CallLog.h"
#include "engine/Content.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Template.h"
#include "engine/Text.h"
#include "engine/UiSystem.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

// The overlay's hide waits 0.2 s: 12 frames at the headless 1/60 s step.
constexpr int kHideFrames = 12;

class LoadingSceneTest : public ::testing::Test {
protected:
    // `e` already exists here, since members are built before the constructor body; the component
    // types must be registered before the first Instance() call reads a template that names them.
    LoadingSceneTest() { tap::registerCoreComponents(); }

    // Dereferences without a check, so it suits tests whose content has a usable template; those
    // that expect no overlay call Instance() themselves.
    static tap::SceneLoading& overlay() { return *tap::SceneLoading::Instance(); }
    static std::string label() { return overlay().loadingText->text(); }
    // Needs both objects active. A false result may still mean that one of them is visible, so
    // tests of the hidden state check the two apart.
    static bool shown() { return overlay().bg->activeSelf() && overlay().content->activeSelf(); }

    // The label's percentage; fails the test when the label is not one.
    static int percent() {
        const std::string text = label();
        EXPECT_TRUE(text.ends_with("%")) << text;
        // std::stoi stops at the first non-digit, so "42%" gives 42; a label with no leading
        // number makes it throw, which also fails the test.
        return std::stoi(text);
    }

    // Gives the quads in draw order, so a later one lies over an earlier one.
    std::vector<eng::DrawQuad> drawn() {
        eng::DrawList out;
        eng::drawCanvases(e, out);
        return out.quads();
    }

    eng::Engine e{test::headless()};
};

TEST_F(LoadingSceneTest, FreshOverlayIsKeptHiddenAndTakenFromTheShippedTemplate) {
    tap::SceneLoading* first = tap::SceneLoading::Instance();
    ASSERT_NE(first, nullptr);
    // The persistent scene outlives scene changes, which is what keeps the overlay across them.
    EXPECT_EQ(first->object().scene(), &e.persistentScene());
    EXPECT_FALSE(first->bg->activeSelf());
    EXPECT_FALSE(first->content->activeSelf());
    EXPECT_FLOAT_EQ(first->animTime, 0.2f);
    EXPECT_EQ(tap::SceneLoading::Instance(), first);
    e.step();
    EXPECT_TRUE(drawn().empty());

    // Shown: the background over the whole 1080 x 1920 screen, the label on top.
    first->StartLoading();
    e.step();
    const std::vector<eng::DrawQuad> quads = drawn();
    // ASSERT and not EXPECT, because the lines below index both quads.
    ASSERT_EQ(quads.size(), 2u);
    // Corners 0 and 2 are opposite ones, so together they fix the whole rectangle.
    EXPECT_EQ(quads[0].corners[0], (eng::Vec2{0, 0}));
    EXPECT_EQ(quads[0].corners[2], (eng::Vec2{1080, 1920}));
    EXPECT_NE(quads[1].texture, nullptr);
}

TEST_F(LoadingSceneTest, CountsFromZeroBySmallStepsHoldsAt99ThenEndsAt100AndHides) {
    overlay();
    // The count runs while hidden too; a start puts it back to 0.
    e.step(30);
    // A count above 0 here makes the "0%" below proof of a reset and not of a count that had yet
    // to move.
    EXPECT_GT(percent(), 0);
    overlay().StartLoading();
    EXPECT_EQ(label(), "0%");
    EXPECT_TRUE(shown());

    int last = 0;
    bool sawStill = false, sawStep = false;
    // 600 frames are 10 s, enough for the count to reach 99 and then be seen holding there with no
    // EndLoading().
    for (int frame = 0; frame < 600; ++frame) {
        e.step();
        const int now = percent();
        EXPECT_GE(now - last, 0);
        EXPECT_LE(now - last, 5);
        EXPECT_LE(now, 99);
        // Looks at values below 99 alone, since the hold at 99 would set sawStill by itself. Both
        // flags set means the count sometimes pauses on its way up and sometimes moves.
        if (now < 99) (now == last ? sawStill : sawStep) = true;
        last = now;
    }
    EXPECT_EQ(last, 99);
    EXPECT_TRUE(sawStill);
    EXPECT_TRUE(sawStep);

    overlay().EndLoading();
    e.step();
    EXPECT_EQ(label(), "100%");
    // One frame has run since EndLoading(), so these 10 make 11, still within the wait; the 2
    // further down make 13, past it.
    e.step(kHideFrames - 2);
    EXPECT_TRUE(shown());
    EXPECT_EQ(label(), "100%");
    // 0.2f lies a hair above 0.2, so the hide lands on the frame after the twelfth.
    e.step(2);
    EXPECT_FALSE(overlay().bg->activeSelf());
    EXPECT_FALSE(overlay().content->activeSelf());
}

TEST_F(LoadingSceneTest, CustomTextStaysForTheLoadAndTheNextStartCountsAgain) {
    overlay().StartLoading();
    e.step(10);
    overlay().ShowCustomLoadingText("Đang tải 3/7");
    // Sixty frames would have moved the count, so an unchanged label shows that the count no
    // longer writes over the custom text.
    e.step(60);
    EXPECT_EQ(label(), "Đang tải 3/7");
    overlay().EndLoading();
    e.step(kHideFrames);
    // The end of a load writes "100%" over a count but leaves a custom text as it is.
    EXPECT_EQ(label(), "Đang tải 3/7");

    overlay().StartLoading();
    EXPECT_EQ(label(), "0%");
    e.step(120);
    EXPECT_GT(percent(), 0);
}

TEST_F(LoadingSceneTest, OnHideFiresAsTheEndStartsAndIsLoggedOnlyWhenSet) {
    overlay().StartLoading();
    overlay().EndLoading();
    EXPECT_FALSE(e.log().contains("On hide sceneloading"));

    int fired = 0;
    // The listener refers to a local, so it must not fire once the test body has ended.
    overlay().onHide.add([&fired] { ++fired; });
    overlay().StartLoading();
    overlay().EndLoading();
    // No frame runs between EndLoading() and this check, so the listener was called from inside
    // EndLoading(), while the overlay was still visible.
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(e.log().count("On hide sceneloading"), 1);
    EXPECT_TRUE(shown());
}

TEST_F(LoadingSceneTest, StartDuringAPendingHideKeepsTheNewLoadShown) {
    overlay().StartLoading();
    e.step(30);
    overlay().EndLoading();
    e.step(kHideFrames / 2);
    overlay().StartLoading();
    EXPECT_EQ(label(), "0%");
    // The first hide was due about 7 frames into these 24. The overlay still being shown proves
    // that the new start dropped it.
    e.step(kHideFrames * 2);
    EXPECT_TRUE(shown());
    // The end had set 100, so a value below 99 belongs to the new count.
    EXPECT_LT(percent(), 99);
}

TEST_F(LoadingSceneTest, ASceneChangeKeepsTheOverlayAndASecondCopyStaysUnregistered) {
    e.scenes().add("Home", [](eng::Engine& en) { en.createObject("HomeRoot"); });
    e.scenes().add("Game", [](eng::Engine& en) {
        // A copy placed in a scene, as an editor might leave one.
        en.content().loadTemplate("SceneLoadingCanvas")->instantiate(en);
    });
    e.start("Home");
    e.step();
    // A Ref turns false once its object is destroyed, where a plain pointer would dangle; the
    // check after the scene change relies on that.
    eng::Ref<tap::SceneLoading> first(tap::SceneLoading::Instance());
    first->StartLoading();
    e.step(10);
    const int before = percent();

    e.scenes().load("Game");
    e.step(10);
    ASSERT_TRUE(first);
    EXPECT_EQ(tap::SceneLoading::Instance(), first.get());
    EXPECT_TRUE(shown());
    // The scene change must not put the count back, so ten frames later it can't be lower.
    EXPECT_GE(percent(), before);
    const auto all = e.findAll<tap::SceneLoading>();
    ASSERT_EQ(all.size(), 2u);
    // The copy placed by "Game" sits in the active scene and comes first in the list, yet
    // Instance() above still gives the kept one.
    EXPECT_EQ(all.front()->object().scene(), &e.activeScene());
}

TEST_F(LoadingSceneTest, ADestroyedOverlayReadsAsNoneAndTheNextInstanceIsANewKeptCopy) {
    eng::Ref<tap::SceneLoading> first(tap::SceneLoading::Instance());
    ASSERT_TRUE(first);
    e.destroy(&first->object());
    // A frame passes before the Ref is read, so the check doesn't depend on when within it the
    // object goes.
    e.step();
    ASSERT_FALSE(first);

    tap::SceneLoading* second = tap::SceneLoading::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->object().scene(), &e.persistentScene());
    EXPECT_EQ(tap::SceneLoading::Instance(), second);
    second->StartLoading();
    EXPECT_EQ(label(), "0%");
}

// A pack-like root whose overlay template carries a picture and three sprites of one atlas.
class LoadingScenePicturesTest : public LoadingSceneTest {
protected:
    // `imageFields` is pasted into the JSON as the last members of the SceneLoading component, so
    // it must be at least one member with no comma after it. Call this before the first overlay(),
    // which builds its copy from the template found at that time.
    void mountTemplate(const std::string& imageFields) {
        std::filesystem::create_directories(root / "pics");
        // copy_file throws when the target exists, so this works once per folder.
        std::filesystem::copy_file(e.content().baseRoot() / "showcase/badge.png", root / "pics/loading.png");
        // Three 64 x 64 cells of the picture; the frame names are what picture() later returns.
        root.write("pics/loading.atlas.json", R"({"frames":[{"name":"a","x":0,"y":0,"w":64,"h":64},
            {"name":"b","x":64,"y":0,"w":64,"h":64},{"name":"c","x":0,"y":64,"w":64,"h":64}]})");
        // The "#/" paths lead from the template's root to its children. Picture starts on sprite
        // a, which is what shows when no other is picked.
        root.write("SceneLoadingCanvas.tmpl", R"({"name": "SceneLoadingCanvas", "components": [{"type": "SceneLoading",
            "loadingText": "#/Content/Label", "bg": "#/Bg", "content": "#/Content",
            "loadingImage": "#/Content/Picture", )" + imageFields + R"(}],
            "children": [{"name": "Bg", "active": false},
                         {"name": "Content", "active": false, "children": [
                             {"name": "Label", "components": [{"type": "Text"}]},
                             {"name": "Picture", "components": [{"type": "Image", "sprite": "res:pics/loading#a"}]}
                         ]}]})");
        // Once mounted, this SceneLoadingCanvas is found in place of the shipped one.
        e.content().mount(root.path());
    }

    static std::string picture() { return overlay().loadingImage->sprite()->name; }

    test::TempFolder root;
};

TEST_F(LoadingScenePicturesTest, EachStartDrawsOneOfAllTheSprites) {
    mountTemplate(R"("loadingSprites": ["res:pics/loading#a", "res:pics/loading#b", 7, "res:pics/loading#c"])");
    // Of the four entries the 7 is logged and dropped, and the sprites around it stay.
    ASSERT_EQ(overlay().loadingSprites.size(), 3u);
    EXPECT_TRUE(e.log().contains("loadingSprites of SceneLoadingCanvas in SceneLoadingCanvas is not a \"res:\" "
                                 "reference: 7"));
    std::set<std::string> picked;
    // If each sprite is equally likely, the chance that 60 starts miss one of the three is about 3
    // x (2/3)^60, under one in a billion. No frame is stepped, so the pick happens inside
    // StartLoading().
    for (int start = 0; start < 60; ++start) {
        overlay().StartLoading();
        picked.insert(picture());
    }
    EXPECT_EQ(picked, (std::set<std::string>{"a", "b", "c"}));
}

TEST_F(LoadingScenePicturesTest, NoSpritesLeaveThePictureAlone) {
    // An empty list offers nothing to pick, so the template's own sprite must stay.
    mountTemplate(R"("loadingSprites": [])");
    overlay().StartLoading();
    EXPECT_EQ(picture(), "a");
    EXPECT_TRUE(shown());
}

TEST(LoadingTemplateTest, AMissingOverlayTemplateGivesNoneAndSaysWhatIsMissing) {
    tap::registerCoreComponents();
    // Declared before the engine so that it is destroyed after it.
    const test::TempFolder emptyRoot;
    eng::EngineConfig config = test::headless();
    config.contentRoot = emptyRoot.path();
    eng::Engine e(config);
    EXPECT_EQ(tap::SceneLoading::Instance(), nullptr);
    EXPECT_EQ(tap::AlphaLoading::Instance(), nullptr);
    EXPECT_TRUE(e.log().contains("SceneLoading template SceneLoadingCanvas is missing; no overlay is shown"));
    EXPECT_TRUE(e.log().contains("AlphaLoading template AlphaLoadingCanvas is missing; no overlay is shown"));
}

TEST(LoadingTemplateTest, ATemplateWithoutTheOverlayGivesNoneAndLeavesNoCopy) {
    tap::registerCoreComponents();
    const test::TempFolder root;
    root.write("SceneLoadingCanvas.tmpl", R"({"name": "Wrong", "children": [{"name": "Bg"}]})");
    eng::EngineConfig config = test::headless();
    config.contentRoot = root.path();
    eng::Engine e(config);
    EXPECT_EQ(tap::SceneLoading::Instance(), nullptr);
    EXPECT_TRUE(e.log().contains("SceneLoading template SceneLoadingCanvas has no SceneLoading on its root"));
    // The copy has to be made before its root can be checked, so a rejected one must go again.
    // After a frame both scenes are searched, since it could be left in either.
    e.step();
    EXPECT_EQ(e.activeScene().find("Wrong"), nullptr);
    EXPECT_EQ(e.persistentScene().find("Wrong"), nullptr);
}

} // namespace
