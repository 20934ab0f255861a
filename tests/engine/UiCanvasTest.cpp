/*
 * Checks how canvases are sized, placed, ordered and loaded from templates. Tests change the
 * screen size, a scaler, a camera or a canvas setting, force a layout where rectangles are read,
 * and compare the result in pixels, canvas units or world units. Bad settings are expected to give
 * a fallback value, with a log line where a log is captured.
 */
#include "engine/Camera.h"
#include "engine/CanvasScaler.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Template.h"
#include "UiFixture.h"

#include <gtest/gtest.h>

namespace {

using eng::UiRect;
using eng::Vec2;
using eng::Vec3;

class UiCanvasTest : public test::UiFixture {};

// Match 0 scales by width and match 1 by height. At 1080 x 1920 both ratios are 1080 / 640 =
// 1.6875, so match makes no difference. At 1080 x 2400 and match 0 the height becomes 2400 /
// 1.6875 = 1422.22; at 1440 x 1920 and match 1 the width becomes 1440 / 1.6875 = 853.33.
TEST_F(UiCanvasTest, ScalerSizesTheCanvasFromTheReferenceResolution) {
    const struct {
        int width, height;
        float match;
        Vec2 size;
    } cases[] = {
        {1080, 1920, 0, {640, 1137.78f}},
        {1080, 1920, 1, {640, 1137.78f}},
        {1080, 1920, 0.5f, {640, 1137.78f}},
        {1080, 2400, 0, {640, 1422.22f}},
        {1440, 1920, 1, {853.33f, 1137.78f}},
        {540, 960, 0, {640, 1137.78f}},
    };
    eng::Canvas* c = canvas();
    auto* scaler = c->object().add<eng::CanvasScaler>();
    scaler->setReferenceResolution({640, 1137.7778f});
    for (const auto& k : cases) {
        e.input().setScreenSize(k.width, k.height);
        scaler->setMatch(k.match);
        // The canvas size and the root rectangle are worked out by the layout, so they are read
        // only after it has run with the new screen size and match.
        ui().forceLayout();
        const std::string what = std::to_string(k.width) + "x" + std::to_string(k.height) + " match " +
                                 std::to_string(k.match);
        EXPECT_NEAR(c->size().x, k.size.x, 0.01) << what;
        EXPECT_NEAR(c->size().y, k.size.y, 0.01) << what;
        // The root rectangle is the canvas size, centred on the screen at the scale factor.
        const auto* root = c->get<eng::RectTransform>();
        EXPECT_NEAR(root->size().x, k.size.x, 0.01) << what;
        EXPECT_NEAR(root->size().y, k.size.y, 0.01) << what;
        EXPECT_TRUE(eng::nearlyEqual(c->object().localPosition(), {k.width / 2.0f, k.height / 2.0f, 0})) << what;
        EXPECT_NEAR(c->object().localScale().x, k.width / k.size.x, 1e-3) << what;
        // Scaling the canvas size back up has to cover the screen exactly, from corner to corner,
        // although the object itself sits at the centre.
        EXPECT_TRUE(test::near(root->screenRect(), {0, 0, float(k.width), float(k.height)}, 0.05f)) << what;
        EXPECT_EQ(c->pixelRect(), (eng::PixelRect{0, 0, k.width, k.height})) << what;
    }
}

// The scaler works without an object or a canvas. A zero width on the screen or in the reference
// leaves no usable ratio, and the factor is then 1, which keeps zero or infinite scales out of the
// layout.
TEST_F(UiCanvasTest, ScalerMatchIsClampedAndBadSizesScaleByOne) {
    eng::CanvasScaler scaler;
    scaler.setMatch(3);
    EXPECT_EQ(scaler.match(), 1);
    scaler.setMatch(-1);
    EXPECT_EQ(scaler.match(), 0);
    EXPECT_EQ(scaler.scaleFactor({0, 1920}), 1);
    scaler.setReferenceResolution({0, 0});
    EXPECT_EQ(scaler.scaleFactor({1080, 1920}), 1);
}

TEST_F(UiCanvasTest, ACameraCanvasPutsItsElementsInTheWorldWhereTheyShowOnScreen) {
    eng::SceneObject* cam = e.createObject("Main Camera");
    cam->setLocalPosition({1, 2, -10});
    cam->add<eng::Camera>()->setSize(5);
    eng::Canvas* c = canvas("Puzzle");
    c->setMode(eng::CanvasMode::MainCamera);
    // The lower-left corner is put on the centre of the screen, so its world position can be
    // compared with the camera's. The opposite corner is at (540 + 108, 960 + 192) = (648, 1152).
    eng::RectTransform* tile = box(*c, "Tile", {540, 960, 108, 192});
    ui().forceLayout();

    EXPECT_TRUE(test::near(tile->screenRect(), {540, 960, 108, 192})) << test::show(tile->screenRect());
    // The screen centre is the camera's position, on the plane 10 units in front of it.
    const Vec3 corner = tile->object().worldPosition();
    // The camera stands at z = -10 and the plane is 10 in front of it, hence z = 0.
    EXPECT_TRUE(eng::nearlyEqual(corner, {1, 2, 0})) << corner.x << "," << corner.y << "," << corner.z;
    const Vec3 far = cam->get<eng::Camera>()->screenToWorld({648, 1152});
    // The tile's far corner in its own units, taken through its world pose. It must meet the point
    // the camera finds for the same pixel; z is left out of that comparison.
    const Vec3 tileFar = tile->object().worldPose().apply({108, 192, 0});
    EXPECT_TRUE(eng::nearlyEqual({far.x, far.y, 0}, tileFar, 1e-3f));

    // Without a main camera it lies over the screen, once logged.
    eng::LogCapture cap;
    // Destroyed at once rather than queued, so the next layout already finds no main camera. The
    // layout runs twice to show that the second one does not log again.
    e.destroyNow(cam);
    ui().forceLayout();
    ui().forceLayout();
    EXPECT_EQ(cap.count("is for the main camera, but there is none"), 1);
    EXPECT_TRUE(test::near(tile->screenRect(), {540, 960, 108, 192}));
}

// Three canvases must not be listed: the one nested in another canvas, the one on an inactive
// object and the disabled one. The overlay was made first but comes last because of its order of
// 100.
TEST_F(UiCanvasTest, CanvasesComeBySortingOrderThenByEnableOrder) {
    eng::Canvas* overlay = canvas("Overlay", 100);
    eng::Canvas* first = canvas("First", 0);
    eng::Canvas* second = canvas("Second", 0);
    eng::Canvas* back = canvas("Back", -5);
    eng::SceneObject* nested = e.createObject("Nested", &first->object());
    nested->add<eng::Canvas>();
    eng::Canvas* hidden = canvas("Hidden", 1);
    hidden->object().setActive(false);
    eng::Canvas* off = canvas("Off", 2);
    off->setEnabled(false);

    EXPECT_EQ(ui().canvases(), (std::vector<eng::Canvas*>{back, first, second, overlay}));
    // Enabling again puts the canvas behind the others of its order. It was already the later of
    // the two, so the list stays the same.
    second->setEnabled(false);
    second->setEnabled(true);
    EXPECT_EQ(ui().canvases(), (std::vector<eng::Canvas*>{back, first, second, overlay}))
        << "sorted by order first, the tie by enable order";
    // -10 is below the -5 of the back canvas, so a changed order shows in the next list without a
    // layout.
    second->setSortingOrder(-10);
    EXPECT_EQ(ui().canvases().front(), second);
}

TEST_F(UiCanvasTest, TemplatesSetCanvasAndScalerFields) {
    const eng::Template t("test/Hud", eng::Json::parse(R"({
        "name": "Hud",
        "components": [
            {"type": "Canvas", "mode": "camera", "sortingOrder": 100, "planeDistance": 4},
            {"type": "CanvasScaler", "referenceResolution": [640, 1137.7778], "match": 1}
        ]
    })"));
    eng::SceneObject* hud = t.instantiate(e);
    const auto* c = hud->get<eng::Canvas>();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->mode(), eng::CanvasMode::MainCamera);
    EXPECT_EQ(c->sortingOrder(), 100);
    EXPECT_EQ(c->planeDistance(), 4);
    EXPECT_TRUE(hud->get<eng::RectTransform>()) << "a canvas always has its rectangle";
    EXPECT_EQ(hud->get<eng::CanvasScaler>()->match(), 1);

    // The capture has to exist before the bad template is instantiated. Each wrong field is logged
    // and keeps its default, and the object and its components are made all the same. With no name
    // in the template, the log calls it Object.
    eng::LogCapture cap;
    const eng::Template bad("test/Bad", eng::Json::parse(R"({
        "components": [{"type": "Canvas", "mode": "world", "sortingOrder": "top"},
                       {"type": "CanvasScaler", "referenceResolution": [640]}]
    })"));
    const auto* b = bad.instantiate(e)->get<eng::Canvas>();
    EXPECT_EQ(b->mode(), eng::CanvasMode::ScreenOverlay);
    EXPECT_EQ(b->sortingOrder(), 0);
    EXPECT_TRUE(cap.contains("mode of Object in test/Bad is not one of overlay, camera: \"world\""));
    EXPECT_TRUE(cap.contains("sortingOrder of Object in test/Bad is not a number"));
    EXPECT_TRUE(cap.contains("referenceResolution of Object in test/Bad is not [x, y]: [640]"));
}

} // namespace
