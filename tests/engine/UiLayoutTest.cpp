/*
 * Checks where layout groups put their children and how a fitter sizes an element to its content.
 * Each placement test builds a holder with three cells, sets up the group, forces a layout pass
 * and compares the cells' screen rectangles with numbers worked out by hand. Settings take effect
 * in the rectangles only after that pass, so reading goes through a helper that runs it first. The
 * last test reads the same settings from JSON, valid and invalid.
 */
#include "engine/ContentSizeFitter.h"
#include "engine/HorizontalLayoutGroup.h"
#include "engine/Log.h"
#include "engine/Template.h"
#include "engine/VerticalLayoutGroup.h"
#include "UiFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using eng::UiRect;
using eng::Vec2;

// A 300 x 400 holder at (100, 100) on the screen with three children of
// different sizes, laid out by a group.
class UiLayoutTest : public test::UiFixture {
protected:
    // Makes a new canvas on each call and appends to `cells`, so a test that calls it in a loop
    // has to clear `cells` and destroy the canvas itself.
    template <class Group>
    Group* holder() {
        eng::RectTransform* rt = box(*canvas(), "Holder", {100, 100, 300, 400});
        for (const Vec2 size : {Vec2{100, 50}, Vec2{60, 80}, Vec2{120, 30}}) {
            // Created anywhere: the group places them.
            eng::RectTransform* c = box(*rt, "Cell", {7, 7, size.x, size.y});
            auto* label = c->object().add<test::SizedBox>();
            // Half the cell's own size, that is 50 x 25, 30 x 40 and 60 x 15, so the results show
            // whether the group used own or preferred sizes.
            label->preferred = size * 0.5f;
            cells.push_back(c);
        }
        auto* g = rt->object().add<Group>();
        // Left, right, top, bottom: of the 300 x 400 holder, 270 x 380 remain for the cells.
        g->setPadding({10, 20, 5, 15});
        g->setSpacing(4);
        return g;
    }

    // Returns the rectangles in the order the cells were created, inactive ones included.
    std::vector<UiRect> placed() {
        ui().forceLayout();
        std::vector<UiRect> out;
        for (const eng::RectTransform* c : cells) out.push_back(c->screenRect());
        return out;
    }

    // Not owned: the pointers are dead once the canvas above them is destroyed.
    std::vector<eng::RectTransform*> cells;
};

void expectRects(const std::vector<UiRect>& got, const std::vector<UiRect>& want, const char* what) {
    // Stops this helper on a mismatch, so the loop below can't index past the end of `want`.
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_TRUE(test::near(got[i], want[i])) << what << " cell " << i << ": " << test::show(got[i]);
}

TEST_F(UiLayoutTest, AVerticalGroupStacksItsChildrenFromTheTop) {
    // Inside the padding: x 110..380, y 115..495 on the screen.
    const struct {
        const char* what;
        // Places the cells as one block. For middle center the block is 50 + 80 + 30 + 2 * 4 = 168
        // high, which leaves 212 of 380; half of that above puts its top at 495 - 106 = 389 and
        // the first cell at y 339.
        eng::ChildAlignment alignment;
        // Control lets the group set the size, expand shares out the spare room. With both, the
        // heights 25 + 40 + 15 and two gaps take 88 of 380; each cell gets 292 / 3 = 97.33 more,
        // so the first is 122.33 high.
        bool controlWidth, controlHeight, expandWidth, expandHeight;
        std::vector<UiRect> rects;
    } cases[] = {
        {"upper left, own sizes", eng::ChildAlignment::UpperLeft, false, false, false, false,
         {{110, 445, 100, 50}, {110, 361, 60, 80}, {110, 327, 120, 30}}},
        {"middle center", eng::ChildAlignment::MiddleCenter, false, false, false, false,
         {{195, 339, 100, 50}, {215, 255, 60, 80}, {185, 221, 120, 30}}},
        {"lower right", eng::ChildAlignment::LowerRight, false, false, false, false,
         {{280, 233, 100, 50}, {320, 149, 60, 80}, {260, 115, 120, 30}}},
        {"preferred sizes", eng::ChildAlignment::UpperLeft, true, true, false, false,
         {{110, 470, 50, 25}, {110, 426, 30, 40}, {110, 407, 60, 15}}},
        // Each gets its preferred height and a third of the room left.
        {"expanded", eng::ChildAlignment::UpperLeft, true, true, true, true,
         {{110, 372.67f, 270, 122.33f}, {110, 231.33f, 270, 137.33f}, {110, 115, 270, 112.33f}}},
        {"width filled, own heights", eng::ChildAlignment::UpperLeft, true, false, true, false,
         {{110, 445, 270, 50}, {110, 361, 270, 80}, {110, 327, 270, 30}}},
    };
    for (const auto& c : cases) {
        cells.clear();
        auto* g = holder<eng::VerticalLayoutGroup>();
        g->setChildAlignment(c.alignment);
        g->setControlChildSize(c.controlWidth, c.controlHeight);
        g->setExpandChildSize(c.expandWidth, c.expandHeight);
        expectRects(placed(), c.rects, c.what);
        // Leaves no canvas behind, so index 0 is again the current one in the next round.
        e.destroyNow(&ui().canvases()[0]->object());
    }
}

TEST_F(UiLayoutTest, AHorizontalGroupLinesItsChildrenUpFromTheLeft) {
    const struct {
        const char* what;
        eng::ChildAlignment alignment;
        // The row is 100 + 60 + 120 + 2 * 4 = 288 wide in a room of 270. Centred, it starts at 110
        // + (270 - 288) / 2 = 101, nine units into the left padding.
        std::vector<UiRect> rects;
    } cases[] = {
        {"upper left", eng::ChildAlignment::UpperLeft, {{110, 445, 100, 50}, {214, 415, 60, 80}, {278, 465, 120, 30}}},
        // Wider than the room: centred all the same, over both paddings.
        {"lower center", eng::ChildAlignment::LowerCenter,
         {{101, 115, 100, 50}, {205, 115, 60, 80}, {269, 115, 120, 30}}},
    };
    for (const auto& c : cases) {
        cells.clear();
        holder<eng::HorizontalLayoutGroup>()->setChildAlignment(c.alignment);
        expectRects(placed(), c.rects, c.what);
        e.destroyNow(&ui().canvases()[0]->object());
    }
}

TEST_F(UiLayoutTest, InactiveChildrenTakeNoPlace) {
    holder<eng::VerticalLayoutGroup>();
    cells[1]->object().setActive(false);
    const std::vector<UiRect> r = placed();
    // The hidden cell takes its spacing with it: 495 - 50 - 4 - 30 = 411, with one gap instead of
    // two.
    EXPECT_TRUE(test::near(r[2], {110, 411, 120, 30})) << test::show(r[2]);
}

TEST_F(UiLayoutTest, AFitterSizesAnElementToItsGroupOrItsGraphic) {
    auto* g = holder<eng::VerticalLayoutGroup>();
    auto* fitter = g->object().add<eng::ContentSizeFitter>();
    fitter->setVerticalFit(eng::FitMode::Preferred);
    ui().forceLayout();
    // 5 + 50 + 4 + 80 + 4 + 30 + 15 high; the width stays.
    EXPECT_EQ(g->get<eng::RectTransform>()->size(), (Vec2{300, 188}));
    // The preferred width is reported even while the fitter leaves the width alone: the widest
    // cell, 120, plus 10 and 20 of padding.
    EXPECT_EQ(g->preferredSize(), (Vec2{150, 188}));

    fitter->setHorizontalFit(eng::FitMode::Preferred);
    ui().forceLayout();
    EXPECT_EQ(g->get<eng::RectTransform>()->size(), (Vec2{150, 188}));

    // A label's background fitted to the label: its preferred size, kept from the
    // leaves up, so the group above sees the fitted size.
    auto* label = cells[0]->object().add<eng::ContentSizeFitter>();
    label->setHorizontalFit(eng::FitMode::Preferred);
    label->setVerticalFit(eng::FitMode::Preferred);
    ui().forceLayout();
    EXPECT_EQ(cells[0]->size(), (Vec2{50, 25}));
    // The first cell shrank from 50 to 25 high, so the group loses 25 as well. Its width stays,
    // since the 120 wide cell still decides it. One pass must be enough for both fitters.
    EXPECT_EQ(g->get<eng::RectTransform>()->size(), (Vec2{150, 163}));
}

TEST_F(UiLayoutTest, TemplatesSetGroupAndFitterFields) {
    eng::Canvas* c = canvas();
    const eng::Template t("test/Rewards", eng::Json::parse(R"({
        "name": "Rewards",
        "components": [{"type": "RectTransform"},
                       {"type": "HorizontalLayoutGroup", "padding": {"left": 8, "top": 2}, "spacing": 6,
                        "childAlignment": "middleCenter", "controlChildHeight": true, "expandChildHeight": true},
                       {"type": "ContentSizeFitter", "horizontalFit": "preferred"}]
    })"));
    eng::SceneObject* o = t.instantiate(e, &c->object());
    const auto* g = o->get<eng::HorizontalLayoutGroup>();
    EXPECT_EQ(g->padding().left, 8);
    EXPECT_EQ(g->padding().top, 2);
    // Sides left out of the padding object stay at 0.
    EXPECT_EQ(g->padding().right, 0);
    EXPECT_EQ(g->spacing(), 6);
    EXPECT_EQ(g->childAlignment(), eng::ChildAlignment::MiddleCenter);
    EXPECT_FALSE(g->controlChildWidth());
    EXPECT_TRUE(g->controlChildHeight());
    EXPECT_TRUE(g->expandChildHeight());
    EXPECT_EQ(o->get<eng::ContentSizeFitter>()->horizontalFit(), eng::FitMode::Preferred);
    EXPECT_EQ(o->get<eng::ContentSizeFitter>()->verticalFit(), eng::FitMode::Unconstrained);

    // Must exist before the template is instantiated, as the messages are logged while the fields
    // are read.
    eng::LogCapture cap;
    const eng::Template bad("test/Bad", eng::Json::parse(R"({
        "components": [{"type": "VerticalLayoutGroup", "padding": {"left": "wide"}, "childAlignment": "top"}]
    })"));
    const auto* b = bad.instantiate(e, &c->object())->get<eng::VerticalLayoutGroup>();
    // A value of the wrong kind leaves the field at its default and is logged with field, object
    // path and template name; the component is still created. The object has no name in the JSON
    // and shows up as "Object".
    EXPECT_EQ(b->padding().left, 0);
    EXPECT_EQ(b->childAlignment(), eng::ChildAlignment::UpperLeft);
    EXPECT_TRUE(cap.contains("padding of Canvas/Object in test/Bad is not"));
    EXPECT_TRUE(cap.contains("childAlignment of Canvas/Object in test/Bad is not one of upperLeft"));
}

} // namespace
