/*
 * Builds a vertical list, scrolls it, and checks where the content lands on the screen, what is
 * clipped and which signals fire. The constructor steps one frame, so a test starts with the top
 * rows showing. Tests then either set a normalized position, which moves the content at once, or
 * send finger events, which act as frames are stepped. Screen y grows upward: scrolling toward the
 * end raises the content's top edge from 1360 by up to 1200, the content's height less the
 * viewport's. Changes and clicks collect in the fixture.
 */
#include "engine/Button.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/ScrollView.h"
#include "engine/Template.h"
#include "UiFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using eng::Vec2;

// A list 400 x 800 at (340, 560) on the screen whose content is ten rows of 200,
// 2000 high, pinned to the top of the viewport. Row 5 holds a button.
class UiScrollViewTest : public test::UiFixture {
protected:
    UiScrollViewTest() {
        eng::Canvas* c = canvas("Menu");
        eng::RectTransform* rt = box(*c, "List", {340, 560, 400, 800});
        image(rt);
        view = rt->object().add<eng::ScrollView>();
        viewport = fill(rt->object(), "Viewport");
        image(viewport);
        eng::SceneObject* o = e.createObject("Content", &viewport->object());
        content = o->add<eng::RectTransform>();
        // Both anchors lie on the viewport's top edge and the pivot on the content's own, so an
        // anchored position of zero lines the two up at 560 + 800 = 1360. The zero width delta
        // keeps the content as wide as the viewport.
        content->setAnchors({0, 1}, {1, 1});
        content->setPivot({0.5f, 1});
        content->setSizeDelta({0, 2000});
        content->setAnchoredPosition({0, 0});
        for (int i = 0; i < 10; ++i) {
            const std::string name = "Row" + std::to_string(i);
            // Rows are placed from the content's bottom edge, so row 0 takes y 1800 to 2000 and
            // row 5 takes 800 to 1000.
            rows.push_back(box(*content, name.c_str(), {0, 2000 - 200.0f * float(i + 1), 400, 200}));
            image(rows.back());
        }
        rows[5]->object().add<eng::Button>()->clicked().connect([this] { ++clicks; });
        view->setContent(content);
        view->setViewport(viewport);
        view->setHorizontal(false);
        view->changed().connect([this](Vec2 p) { changes.push_back(p); });
        e.step();
    }

    // Where the content's top edge is on the screen.
    float contentTop() const { return content->screenRect().y + content->screenRect().height; }

    // Moves finger 0 in equal parts, one per frame: 300 over 5 frames is 60 a frame, and the last
    // move lands exactly on from + by. With `release` false the finger stays down, and the caller
    // has to lift it before the next drag.
    void drag(Vec2 from, Vec2 by, int frames, bool release = true) {
        e.input().fingerDown(0, from);
        e.step();
        for (int i = 1; i <= frames; ++i) {
            e.input().fingerMove(0, from + by * (float(i) / float(frames)));
            e.step();
        }
        if (release) {
            e.input().fingerUp(0, from + by);
            e.step();
        }
    }

    eng::ScrollView* view;
    eng::RectTransform* viewport;
    eng::RectTransform* content;
    std::vector<eng::RectTransform*> rows;
    std::vector<Vec2> changes;
    int clicks = 0;
};

TEST_F(UiScrollViewTest, ContentIsClippedToTheViewportForDrawingAndForClicks) {
    eng::RectTransform* outside = box(*ui().canvases()[0], "Title", {340, 1400, 400, 100});
    image(outside);
    const eng::PixelRect clip{340, 560, 400, 800};
    ASSERT_EQ(viewport->pixelRect(), clip);

    const eng::DrawList list = drawn();
    // Scroll view, viewport, ten rows, title.
    ASSERT_EQ(list.quads().size(), 13u);
    EXPECT_FALSE(list.quads()[0].clip) << "the scroll view's own image is not inside its viewport";
    // Quad 1 is the viewport's own image, which is clipped like the ten rows after it.
    for (std::size_t i = 1; i <= 11; ++i) {
        ASSERT_TRUE(list.quads()[i].clip) << i;
        EXPECT_EQ(*list.quads()[i].clip, clip) << i;
    }
    EXPECT_FALSE(list.quads()[12].clip);

    // Row 5 lies below the viewport: it shows nowhere, and cannot be clicked.
    EXPECT_FALSE(eng::uiClick(e, "Menu/List/Viewport/Content/Row5"));
    // Halfway down, the content's bottom edge is at -40, which puts row 5 at 760 to 960, inside
    // the viewport's 560 to 1360.
    view->setVerticalNormalizedPosition(0.5f);
    EXPECT_TRUE(eng::uiClick(e, "Menu/List/Viewport/Content/Row5"));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiScrollViewTest, NormalizedPositionMovesTheContentAndRaisesTheChangeOnce) {
    EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 1) << "the top shows";
    EXPECT_FLOAT_EQ(contentTop(), 1360);
    // Each top is 1360 + (1 - position) * 1200; for 0.25 that is 1360 + 900 = 2260.
    const struct {
        float position, top;
    } cases[] = {{0, 2560}, {0.5f, 1960}, {0.25f, 2260}, {1, 1360}};
    for (const auto& c : cases) {
        view->setVerticalNormalizedPosition(c.position);
        EXPECT_NEAR(contentTop(), c.top, 1e-2) << c.position;
        EXPECT_NEAR(view->verticalNormalizedPosition(), c.position, 1e-4) << c.position;
    }
    EXPECT_TRUE(changes.empty()) << "raised in the late step";
    // All the moves since the last frame end up in one change that carries the latest position.
    // The second step shows that a position at rest is not reported again.
    view->setVerticalNormalizedPosition(0);
    e.step();
    e.step();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_NEAR(changes[0].y, 0, 1e-4);
    // Only the scrolling axes move.
    view->setHorizontalNormalizedPosition(1);
    EXPECT_NEAR(content->screenRect().x, 340, 1e-2);
}

TEST_F(UiScrollViewTest, APositionThatIsNoNumberLeavesTheContentWhereItIs) {
    // A position worked out as index / count with a count of zero.
    view->setVerticalNormalizedPosition(0.5f);
    eng::LogCapture cap;
    // The content has to stay at the halfway top, 1960, after each value; a NaN that reached its
    // position would carry into every sum made from it.
    for (const float bad : {std::nanf(""), INFINITY, -INFINITY}) {
        view->setVerticalNormalizedPosition(bad);
        EXPECT_NEAR(contentTop(), 1960, 1e-2) << bad;
    }
    EXPECT_TRUE(cap.contains("Menu/List ignores a scroll position that is not a number"));
    view->setVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(contentTop(), 2260, 1e-2) << "still scrolls afterwards";
}

TEST_F(UiScrollViewTest, ADragMovesTheContentAndInertiaCarriesItOn) {
    drag({540, 900}, {0, 300}, 5);
    const float released = contentTop();
    // Allows the content to trail the finger's 300 units by less than 50.
    EXPECT_GT(released, 1360 + 250) << "followed the finger";
    EXPECT_GT(view->velocity().y, 0);
    e.step(10);
    const float carried = contentTop();
    EXPECT_GT(carried, released) << "still moving after the release";
    e.step(600);
    // Compared exactly: the velocity has to become zero, not just small, or the content could
    // still creep during the five frames below.
    EXPECT_EQ(view->velocity(), Vec2{}) << "comes to rest";
    const float rest = contentTop();
    e.step(5);
    EXPECT_EQ(contentTop(), rest);
    EXPECT_FALSE(changes.empty());
    EXPECT_LT(view->verticalNormalizedPosition(), 1);
    EXPECT_GE(view->verticalNormalizedPosition(), 0);
}

TEST_F(UiScrollViewTest, PulledPastAnEndItSpringsBack) {
    // Without inertia, only the spring can move the content once the finger is lifted.
    view->setInertia(false);
    // The finger is kept down so that the stretch can be measured before the spring pulls it back.
    drag({540, 900}, {0, -400}, 4, false);
    const float pulled = contentTop();
    EXPECT_LT(pulled, 1360) << "pulled down past the top";
    EXPECT_GT(pulled, 1360 - 400) << "by less than the finger moved";
    e.input().fingerUp(0, {540, 500});
    e.step(60);
    EXPECT_NEAR(contentTop(), 1360, 0.5f);
    EXPECT_NEAR(view->verticalNormalizedPosition(), 1, 1e-3);

    view->setEnds(eng::ScrollEnds::Clamped);
    drag({540, 900}, {0, -400}, 4, false);
    EXPECT_NEAR(contentTop(), 1360, 1e-2) << "a clamped list stops at its end";
    e.input().fingerUp(0, {540, 500});
    e.step();
}

TEST_F(UiScrollViewTest, ADragThatStartsOnAButtonScrollsInsteadOfClicking) {
    view->setVerticalNormalizedPosition(0.5f);
    e.step();
    // Row 5 is at 760 to 960 here, so the press lands at y 860. A full 100 units of travel would
    // change the position by 100 / 1200, about 0.083; the check below asks for more than 0.03, or
    // 36 units.
    const Vec2 onButton = rows[5]->screenRect().center();
    drag(onButton, {0, 100}, 3);
    EXPECT_EQ(clicks, 0);
    EXPECT_LT(view->verticalNormalizedPosition(), 0.5f - 0.03f) << "moved the list up, toward its end";
}

TEST_F(UiScrollViewTest, HorizontalPositionsRunFromTheLeft) {
    // A strip 1200 wide in the same viewport, pinned to the left.
    content->setAnchors({0, 0}, {0, 1});
    content->setPivot({0, 0.5f});
    content->setSizeDelta({1200, 0});
    content->setAnchoredPosition({0, 0});
    view->setHorizontal(true);
    view->setVertical(false);
    // The new anchors and size have to be laid out before positions are read from them.
    ui().forceLayout();
    EXPECT_FLOAT_EQ(view->horizontalNormalizedPosition(), 0);
    view->setHorizontalNormalizedPosition(1);
    // The strip can travel 1200 - 400 = 800, and moves left as the position rises: 0.25 shifts it
    // by 200.
    EXPECT_NEAR(content->screenRect().x, 340 - 800, 1e-2);
    view->setHorizontalNormalizedPosition(0.25f);
    EXPECT_NEAR(content->screenRect().x, 340 - 200, 1e-2);
}

TEST_F(UiScrollViewTest, TemplatesWireTheScrollView) {
    const eng::Template t("test/List", eng::Json::parse(R"({
        "name": "List",
        "components": [{"type": "RectTransform", "sizeDelta": [300, 300]},
                       {"type": "ScrollView", "content": "#/Viewport/Content", "viewport": "#/Viewport",
                        "horizontal": false, "ends": "clamped", "inertia": false, "elasticity": 0.2}],
        "children": [{"name": "Viewport", "components": [{"type": "RectTransform"}],
                      "children": [{"name": "Content", "components": [{"type": "RectTransform"}]}]}]
    })"));
    eng::SceneObject* list = t.instantiate(e, &ui().canvases()[0]->object());
    const auto* v = list->get<eng::ScrollView>();
    EXPECT_EQ(v->content(), list->find("Viewport/Content")->get<eng::RectTransform>());
    EXPECT_EQ(v->viewport(), list->findChild("Viewport")->get<eng::RectTransform>());
    EXPECT_FALSE(v->horizontal());
    // The template does not mention the vertical axis, so this checks the default.
    EXPECT_TRUE(v->vertical());
    EXPECT_EQ(v->ends(), eng::ScrollEnds::Clamped);
    EXPECT_FALSE(v->inertia());
    EXPECT_FLOAT_EQ(v->elasticity(), 0.2f);
}

} // namespace
