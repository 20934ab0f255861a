/*
 * Checks how anchors, pivot, anchored position and size delta together give an element's
 * rectangle, and that the values read back agree. Most tests hang a child under a 400 x 200 panel
 * and compare its rectangle, in the panel's space, with numbers worked out by hand. Setters act on
 * the element itself at once, while children follow a parent's new size or a turned screen only
 * after a layout pass or a frame. Safe-area anchors and template fields go through the same sums.
 */
#include "engine/CanvasScaler.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Template.h"
#include "UiFixture.h"

#include <gtest/gtest.h>

namespace {

using eng::UiRect;
using eng::Vec2;

// The helpers keep everything relative to the panel's pivot, so the expected numbers don't depend
// on where the panel is on the screen.
class UiRectTest : public test::UiFixture {
protected:
    // A 400 x 200 panel in the middle of the canvas, pivot in its centre.
    eng::RectTransform* panel() {
        // Makes its own canvas each time, so a test calls it once and keeps the result. Anchors
        // and pivot are left at their defaults, the centre.
        eng::SceneObject* o = e.createObject("Panel", &canvas()->object());
        auto* rt = o->add<eng::RectTransform>();
        rt->setSizeDelta({400, 200});
        rt->setAnchoredPosition({0, 0});
        return rt;
    }

    // Sets neither size nor position; the test has to do so before it relies on the rectangle.
    static eng::RectTransform* child(eng::RectTransform* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot) {
        eng::SceneObject* o = parent->engine().createObject("Child", &parent->object());
        auto* rt = o->add<eng::RectTransform>();
        rt->setAnchors(anchorMin, anchorMax);
        rt->setPivot(pivot);
        return rt;
    }

    // The child's rectangle in its parent's space.
    static UiRect placed(const eng::RectTransform* rt) {
        // `rect` is measured from the element's own pivot, so adding the local position moves it
        // into the parent's space.
        const UiRect r = rt->rect();
        const eng::Vec3 at = rt->object().localPosition();
        return {at.x + r.x, at.y + r.y, r.width, r.height};
    }
};

TEST_F(UiRectTest, AnchorsPivotPositionAndSizeGiveTheRectangleAndItsOffsets) {
    // The panel spans x -200..200 and y -100..100 in its own space.
    const struct {
        const char* what;
        // For the bottom strip the anchors span the panel's lower edge, 400 wide and 0 high. The
        // delta makes that 360 x 30, and the pivot lies 10 above the middle of the edge, at (0,
        // -90), so the rectangle starts at (-180, -90).
        Vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        UiRect rect;
        // The lower left corner measured from the lower anchor, and the upper right corner from
        // the upper one. Bottom strip: -180 + 200 = 20 and -90 + 100 = 10; then 180 - 200 = -20
        // and -60 + 100 = 40.
        Vec2 offsetMin, offsetMax;
    } cases[] = {
        {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {10, 20}, {100, 50}, {-40, -5, 100, 50}, {-40, -5}, {60, 45}},
        {"stretched with a margin", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -10}, {-190, -95, 380, 190}, {10, 5},
         {-10, -5}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {15, -25}, {100, 40}, {-185, 35, 100, 40}, {15, -65}, {115, -25}},
        {"bottom strip", {0, 0}, {1, 0}, {.5f, 0}, {0, 10}, {-40, 30}, {-180, -90, 360, 30}, {20, 10}, {-20, 40}},
        {"bottom-right, pivot right", {1, 0}, {1, 0}, {1, 0}, {-5, 5}, {50, 50}, {145, -95, 50, 50}, {-55, 5},
         {-5, 55}},
        {"stretched, pivot low-left", {0, 0}, {1, 1}, {0, 0}, {30, 40}, {-60, -80}, {-170, -60, 340, 120}, {30, 40},
         {-30, -40}},
    };
    eng::RectTransform* parent = panel();
    for (const auto& c : cases) {
        eng::RectTransform* rt = child(parent, c.anchorMin, c.anchorMax, c.pivot);
        rt->setSizeDelta(c.sizeDelta);
        rt->setAnchoredPosition(c.anchored);
        EXPECT_TRUE(test::near(placed(rt), c.rect)) << c.what << ": " << test::show(placed(rt));
        EXPECT_NEAR(rt->offsetMin().x, c.offsetMin.x, 1e-3) << c.what;
        EXPECT_NEAR(rt->offsetMin().y, c.offsetMin.y, 1e-3) << c.what;
        EXPECT_NEAR(rt->offsetMax().x, c.offsetMax.x, 1e-3) << c.what;
        EXPECT_NEAR(rt->offsetMax().y, c.offsetMax.y, 1e-3) << c.what;

        // The same rectangle from the offsets alone, on a fresh element.
        eng::RectTransform* again = child(parent, c.anchorMin, c.anchorMax, c.pivot);
        // Both offsets are needed to fix the rectangle. Their difference is the size delta, (-20 -
        // 20, 40 - 10) = (-40, 30) for the bottom strip, and the pivot's share of it added to the
        // lower offset gives the anchored position, (0, 10).
        again->setOffsetMin(c.offsetMin);
        again->setOffsetMax(c.offsetMax);
        EXPECT_TRUE(test::near(placed(again), c.rect)) << c.what << " from offsets: " << test::show(placed(again));
        EXPECT_NEAR(again->anchoredPosition().x, c.anchored.x, 1e-3) << c.what;
        EXPECT_NEAR(again->sizeDelta().y, c.sizeDelta.y, 1e-3) << c.what;
    }
}

TEST_F(UiRectTest, SizeSetsTheDeltaUnderTheCurrentAnchors) {
    eng::RectTransform* rt = child(panel(), {0, 0}, {1, 0}, {.5f, .5f});
    rt->setSize({300, 60});
    // The anchors already span 400 across, so a width of 300 needs a delta of -100. Upwards they
    // coincide, and the delta is the height itself.
    EXPECT_EQ(rt->sizeDelta(), (Vec2{-100, 60}));
    EXPECT_EQ(rt->size(), (Vec2{300, 60}));
}

TEST_F(UiRectTest, AnchorsAndPivotKeepTheAnchoredPosition) {
    eng::RectTransform* rt = child(panel(), {0, 0}, {0, 0}, {0, 0});
    rt->setSizeDelta({50, 50});
    rt->setAnchoredPosition({10, 10});
    // The anchor goes from the panel's lower left corner (-200, -100) to its upper right (200,
    // 100). The distance to it is kept, so the element moves along, to (210, 110).
    rt->setAnchors({1, 1}, {1, 1});
    EXPECT_EQ(rt->anchoredPosition(), (Vec2{10, 10}));
    EXPECT_TRUE(test::near(placed(rt), {210, 110, 50, 50})) << test::show(placed(rt));
    // Now the upper right corner of the element sits at the kept position, so the rectangle moves
    // by its own size, 50 each way.
    rt->setPivot({1, 1});
    EXPECT_EQ(rt->anchoredPosition(), (Vec2{10, 10}));
    EXPECT_TRUE(test::near(placed(rt), {160, 60, 50, 50})) << test::show(placed(rt));
    // Moving the object is moving the anchored position.
    rt->object().setLocalPosition({0, 0, 0});
    // The panel's centre as seen from the anchor at (200, 100).
    EXPECT_EQ(rt->anchoredPosition(), (Vec2{-200, -100}));
}

TEST_F(UiRectTest, AParentThatResizesKeepsItsChildrenAtTheirAnchors) {
    eng::RectTransform* parent = panel();
    eng::RectTransform* corner = child(parent, {0, 1}, {0, 1}, {0, 1});
    corner->setSizeDelta({100, 40});
    corner->setAnchoredPosition({15, -25});
    eng::RectTransform* stretched = child(parent, {0, 0}, {1, 1}, {.5f, .5f});
    stretched->setSizeDelta({-20, -20});
    stretched->setAnchoredPosition({0, 0});
    ui().forceLayout();

    parent->setSizeDelta({600, 300});
    // Until the pass runs, the child still stands where the smaller panel put it. Reading its
    // position must not mix that place with the panel's new size.
    EXPECT_EQ(corner->anchoredPosition(), (Vec2{15, -25})) << "reads the same before the layout pass";
    ui().forceLayout();
    // The panel now spans -300..300 and -150..150: x is -300 + 15, y is 150 - 25 - 40.
    EXPECT_TRUE(test::near(placed(corner), {-285, 85, 100, 40})) << test::show(placed(corner));
    EXPECT_EQ(corner->anchoredPosition(), (Vec2{15, -25}));
    EXPECT_TRUE(test::near(placed(stretched), {-290, -140, 580, 280})) << test::show(placed(stretched));

    // The screen turns: the canvas and everything anchored to it follow.
    e.input().setScreenSize(1920, 1080);
    e.step();
    // No forced layout here: the frame alone has to notice the new screen size. The panel is
    // centred on (960, 540), so its left edge is at 960 - 300 = 660 and its bottom at 540 - 150 =
    // 390.
    EXPECT_TRUE(test::near(parent->screenRect(), {660, 390, 600, 300})) << test::show(parent->screenRect());
    EXPECT_TRUE(test::near(corner->screenRect(), {675, 625, 100, 40})) << test::show(corner->screenRect());
}

TEST_F(UiRectTest, SafeAreaAnchorsPutAnElementOnTheSafeArea) {
    // Anchors from the safe area in pixels over the canvas's pixel size, as the game sets them.
    const struct {
        int width, height;
        eng::PixelRect safe;
    } cases[] = {
        {1080, 1920, {0, 0, 1080, 1920}},
        {1080, 2400, {0, 102, 1080, 2202}},
        {2400, 1080, {132, 0, 2136, 1080}},
    };
    eng::Canvas* c = canvas();
    c->object().add<eng::CanvasScaler>();
    // Its size delta is zero, so the anchors alone decide the rectangle and no scale factor enters
    // into it.
    eng::RectTransform* area = fill(c->object(), "SafeArea");
    eng::RectTransform* button = box(*area, "Button", {0, 0, 100, 50});
    for (const auto& k : cases) {
        e.input().setScreenSize(k.width, k.height);
        ui().setSafeArea(k.safe);
        // Brings the canvas to the new screen size first; the anchors below are fractions of its
        // pixel rectangle.
        ui().forceLayout();
        const eng::PixelRect safe = ui().safeArea();
        const eng::PixelRect px = c->pixelRect();
        // On the 1080 x 2400 screen the area runs from 102 / 2400 = 0.0425 to 2304 / 2400 = 0.96
        // of the height.
        area->setAnchors({float(safe.x) / px.width, float(safe.y) / px.height},
                         {float(safe.x + safe.width) / px.width, float(safe.y + safe.height) / px.height});
        // A second pass, because the anchors have just changed and the button must follow the
        // area.
        ui().forceLayout();
        EXPECT_EQ(area->pixelRect(), k.safe) << k.width << "x" << k.height;
        EXPECT_EQ(button->pixelRect().x, k.safe.x) << "the button sits at the safe area's corner";
        EXPECT_EQ(button->pixelRect().y, k.safe.y);
    }
    ui().resetSafeArea();
    // The size is that of the last case, which is still the current screen.
    EXPECT_EQ(ui().safeArea(), (eng::PixelRect{0, 0, 2400, 1080})) << "the whole screen by default";
}

TEST_F(UiRectTest, TemplateFieldsPlaceTheRectangleEvenOnTheCopysRoot) {
    eng::RectTransform* parent = panel();
    const eng::Template t("test/Row", eng::Json::parse(R"({
        "name": "Row",
        "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                        "sizeDelta": [-20, 80], "anchoredPosition": [0, -10]}],
        "children": [{"name": "Icon", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5],
             "sizeDelta": [60, 60], "anchoredPosition": [5, 0]}]}]
    })"));
    eng::SceneObject* row = t.instantiate(e, &parent->object());
    const auto* rt = row->get<eng::RectTransform>();
    EXPECT_EQ(rt->anchoredPosition(), (Vec2{0, -10}));
    // The pivot is in the middle of the top edge, 10 below the panel's top at 100, so the row
    // reaches from 90 down to 10. Its width is 400 - 20.
    EXPECT_TRUE(test::near(placed(rt), {-190, 10, 380, 80})) << test::show(placed(rt));
    const auto* icon = row->findChild("Icon")->get<eng::RectTransform>();
    // Measured from the row's pivot at its top edge: the row spans y -80..0, so its left middle is
    // (-190, -40). The icon starts 5 further right and half its height lower, at -70.
    EXPECT_TRUE(test::near(placed(icon), {-185, -70, 60, 60})) << test::show(placed(icon));

    // A copy the caller places itself stays where it was put.
    eng::SceneObject* placedRow = t.instantiate(e, &parent->object(), eng::Vec3{100, 200, 0});
    // The position passed in is in world space and wins over the template's anchored position.
    EXPECT_TRUE(eng::nearlyEqual(placedRow->worldPosition(), {100, 200, 0}));

    eng::LogCapture cap;
    const eng::Template bad("test/Bad", eng::Json::parse(R"({
        "components": [{"type": "RectTransform", "pivot": "middle", "sizeDelta": [1, "x"]}]
    })"));
    const auto* b = bad.instantiate(e, &parent->object())->get<eng::RectTransform>();
    EXPECT_EQ(b->pivot(), (Vec2{.5f, .5f}));
    // One bad number rejects the whole pair: the x of 1 isn't kept, and the default of 100 x 100
    // stands.
    EXPECT_EQ(b->sizeDelta(), (Vec2{100, 100}));
    EXPECT_TRUE(cap.contains("pivot of Canvas/Panel/Object in test/Bad is not [x, y]: \"middle\""));
    EXPECT_TRUE(cap.contains("sizeDelta of Canvas/Panel/Object in test/Bad is not [x, y]"));
}

} // namespace
