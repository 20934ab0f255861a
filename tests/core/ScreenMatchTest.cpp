/*
 * Checks how a canvas chooses between matching its reference width and its reference height. Each
 * test starts a headless engine of a given screen size and instantiates a canvas template, whose
 * modifier sets the scaler's match to 0 or 1 as it wakes. Two tests then change the screen size
 * through the input, to show when a later call acts and that plain frames change nothing.
 */
#include "core/CanvasScaleMatchModifier.h"
#include "core/CoreComponents.h"
#include "engine/CallLog.h"
#include "engine/Canvas.h"
#include "engine/CanvasScaler.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Json.h"
#include "engine/RectTransform.h"
#include "engine/Template.h"

#include <gtest/gtest.h>

#include <string>

namespace {

eng::EngineConfig screen(int width, int height) {
    eng::EngineConfig c = test::headless();
    c.screenWidth = width;
    c.screenHeight = height;
    return c;
}

// A canvas as the screens have it; the scaler starts half-way so that both answers show.
eng::SceneObject* matchedCanvas(eng::Engine& e, const std::string& modifierFields = "") {
    // The text stops inside the modifier's object, right after its type, so modifierFields must be
    // empty or start with a comma.
    const std::string json = R"({"name": "Canvas", "components": [
        {"type": "Canvas"},
        {"type": "CanvasScaler", "referenceResolution": [640, 1137.7778], "match": 0.5},
        {"type": "CanvasScaleMatchModifier")" +
                             modifierFields + "}]}";
    return eng::Template("test/MatchedCanvas", eng::Json::parse(json)).instantiate(e);
}

class ScreenMatchTest : public ::testing::Test {
protected:
    // The template names its components by type string, so registration has to come before the
    // first instantiate.
    ScreenMatchTest() { tap::registerCoreComponents(); }
};

TEST_F(ScreenMatchTest, PhonesMatchTheWidthAndWiderScreensTheHeight) {
    struct Case {
        int width, height;
        const char* fields;
        float match;
    };
    // The choice follows width / height: 1080 / 2400 = 0.45 is below 9:16 = 0.5625 and gives 0,
    // while 1536 / 2048 = 0.75 is above it and gives 1.
    const Case cases[] = {
        // Exactly 9:16: equal only in float arithmetic, so still the width.
        {1080, 1920, "", 0},
        {1080, 2400, "", 0},
        {1536, 2048, "", 1},
        {1440, 1920, "", 1},
        // A square reference fits a 3:4 screen by its width.
        {1440, 1920, R"(, "referenceSize": [1000, 1000])", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + c.fields);
        eng::Engine e(screen(c.width, c.height));
        eng::SceneObject* canvas = matchedCanvas(e, c.fields);
        const auto* modifier = canvas->get<tap::CanvasScaleMatchModifier>();
        // The template sets no scaler field, so the modifier has to find the one on its own
        // object.
        EXPECT_EQ(modifier->scaler.get(), canvas->get<eng::CanvasScaler>());
        EXPECT_FLOAT_EQ(modifier->lastWidth, static_cast<float>(c.width));
        EXPECT_EQ(canvas->get<eng::CanvasScaler>()->match(), c.match);
    }
}

TEST_F(ScreenMatchTest, TheCanvasIsLaidOutWithTheNewMatchAtOnce) {
    eng::Engine e(screen(1536, 2048));
    eng::SceneObject* canvas = matchedCanvas(e);
    // Matching the height keeps the whole reference height on screen.
    EXPECT_NEAR(canvas->get<eng::RectTransform>()->sizeDelta().y, 1137.7778f, 0.01f);
    // The width follows from the height's scale: 1536 * 1137.7778 / 2048 is about 853.33 units.
    EXPECT_NEAR(canvas->get<eng::RectTransform>()->sizeDelta().x, 1536 * 1137.7778f / 2048, 0.01f);
}

TEST_F(ScreenMatchTest, AnUnchangedWidthLeavesTheMatchAlone) {
    eng::Engine e(screen(1080, 1920));
    eng::SceneObject* canvas = matchedCanvas(e);
    auto* modifier = canvas->get<tap::CanvasScaleMatchModifier>();
    auto* scaler = canvas->get<eng::CanvasScaler>();
    ASSERT_EQ(scaler->match(), 0);

    // A shorter screen of the same width would match the height, but the width decides.
    scaler->setMatch(0.5f);
    // 1080 / 1000 = 1.08 would give 1, but lastWidth is already 1080, so the 0.5 set by hand
    // survives.
    e.input().setScreenSize(1080, 1000);
    modifier->ApplyMatch();
    EXPECT_EQ(scaler->match(), 0.5f);

    e.input().setScreenSize(1536, 1000);
    modifier->ApplyMatch();
    EXPECT_EQ(scaler->match(), 1);
    EXPECT_EQ(modifier->lastWidth, 1536);
}

TEST_F(ScreenMatchTest, OnlyTheWakeApplies) {
    eng::Engine e(screen(1080, 1920));
    eng::SceneObject* canvas = matchedCanvas(e);
    // This size would give a match of 1 if a frame applied it, so the 0 from the wake shows that
    // stepping does not.
    e.input().setScreenSize(1536, 2048);
    e.step(3);
    EXPECT_EQ(canvas->get<eng::CanvasScaler>()->match(), 0);
}

TEST_F(ScreenMatchTest, AZeroScreenIsSkipped) {
    const int sizes[][2] = {{0, 0}, {0, 1920}, {1080, 0}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size[0]) + "x" + std::to_string(size[1]));
        eng::Engine e(screen(size[0], size[1]));
        eng::SceneObject* canvas = matchedCanvas(e);
        // Even 1080x0 leaves lastWidth at 0: the skip comes before the width is recorded.
        EXPECT_EQ(canvas->get<tap::CanvasScaleMatchModifier>()->lastWidth, 0);
        EXPECT_EQ(canvas->get<eng::CanvasScaler>()->match(), 0.5f);
    }
}

} // namespace
