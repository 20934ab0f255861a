/*
 * Checks a slider's value from three sides: set by code, dragged by a finger and read from a
 * template. The value runs from 0 to 1 and shows only through the anchors of the fill and the
 * handle, which the slider rewrites. The fixture records every change signal in order, so tests
 * can tell a silent update from a notified one. Its constructor steps no frame, so the pointer
 * test forces a layout first.
 */
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Slider.h"
#include "engine/Template.h"
#include "UiFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using eng::Vec2;

// A 400 x 40 slider from x 340 to 740 at y 1000, with a fill and a handle.
class UiSliderTest : public test::UiFixture {
protected:
    UiSliderTest() {
        hud = canvas("Hud");
        eng::RectTransform* rt = box(*hud, "Time", {340, 1000, 400, 40});
        image(rt);
        slider = rt->object().add<eng::Slider>();
        fillRect = fill(rt->object(), "Fill");
        handle = fill(rt->object(), "Handle");
        // Once the slider brings the handle's left and right anchors together, this delta alone
        // gives its width of 20.
        handle->setSizeDelta({20, 0});
        slider->setFillRect(fillRect);
        slider->setHandleRect(handle);
        slider->changed().connect([this](float v) { seen.push_back(v); });
    }

    eng::Canvas* hud;
    eng::Slider* slider;
    eng::RectTransform* fillRect;
    eng::RectTransform* handle;
    std::vector<float> seen;
};

TEST_F(UiSliderTest, SettingTheValueNotifiesOnlyWhenAsked) {
    slider->setValueWithoutNotify(0.25f);
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    EXPECT_TRUE(seen.empty());

    slider->setValue(0.75f);
    slider->setValue(0.75f);
    slider->setValue(2);
    slider->setValue(-1);
    // The repeated 0.75 adds no entry, and 2 and -1 arrive as 1 and 0.
    EXPECT_EQ(seen, (std::vector<float>{0.75f, 1, 0})) << "once per change, clamped to 0..1";
}

TEST_F(UiSliderTest, TheFillAndHandleFollowTheValueInEachDirection) {
    const struct {
        eng::SliderDirection direction;
        Vec2 fillMin, fillMax, handleMin, handleMax;
    } cases[] = {
        {eng::SliderDirection::LeftToRight, {0, 0}, {0.25f, 1}, {0.25f, 0}, {0.25f, 1}},
        {eng::SliderDirection::RightToLeft, {0.75f, 0}, {1, 1}, {0.75f, 0}, {0.75f, 1}},
        {eng::SliderDirection::BottomToTop, {0, 0}, {1, 0.25f}, {0, 0.25f}, {1, 0.25f}},
        {eng::SliderDirection::TopToBottom, {0, 0.75f}, {1, 1}, {0, 0.75f}, {1, 0.75f}},
    };
    for (const auto& c : cases) {
        // Stretches both parts again so that no anchor left by the previous direction can satisfy
        // or spoil this case. From the second case on the value is already 0.25, so the anchors
        // have to be rewritten even though the value stays the same.
        fillRect->setAnchors({0, 0}, {1, 1});
        handle->setAnchors({0, 0}, {1, 1});
        slider->setDirection(c.direction);
        slider->setValueWithoutNotify(0.25f);
        const int d = static_cast<int>(c.direction);
        EXPECT_EQ(fillRect->anchorMin(), c.fillMin) << d;
        EXPECT_EQ(fillRect->anchorMax(), c.fillMax) << d;
        EXPECT_EQ(handle->anchorMin(), c.handleMin) << d;
        EXPECT_EQ(handle->anchorMax(), c.handleMax) << d;
    }
}

TEST_F(UiSliderTest, PressingAndDraggingMoveTheValue) {
    ui().forceLayout();
    e.input().fingerDown(0, {440, 1020});
    e.step();
    // (440 - 340) / 400 = 0.25. The moves below work the same way: 445 gives 105 / 400 = 0.2625,
    // and 2000 is clamped to 1.
    EXPECT_FLOAT_EQ(slider->value(), 0.25f) << "the press jumps to the pointer";
    e.input().fingerMove(0, {445, 1030});
    e.step();
    EXPECT_FLOAT_EQ(slider->value(), 0.2625f) << "the knob follows even small moves";
    e.input().fingerMove(0, {2000, 1300});
    e.step();
    EXPECT_FLOAT_EQ(slider->value(), 1) << "dragged past its end";
    // The release position counts too: (640 - 340) / 400 = 0.75. Its y is far above the bar, but
    // only x matters to a horizontal slider.
    e.input().fingerUp(0, {640, 1300});
    e.step();
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    // One change each for the press, the two moves and the release.
    EXPECT_EQ(seen.size(), 4u);

    slider->setInteractable(false);
    // The click still reports true on a slider that is not interactable, so only the unchanged
    // value shows that it was ignored.
    EXPECT_TRUE(eng::uiClick(e, "Hud/Time"));
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
}

TEST_F(UiSliderTest, TemplatesWireTheSlider) {
    const eng::Template t("test/Volume", eng::Json::parse(R"({
        "name": "Volume",
        "components": [{"type": "RectTransform", "sizeDelta": [300, 30]},
                       {"type": "Slider", "value": 0.5, "direction": "bottomToTop", "fillRect": "#/Fill",
                        "handleRect": "#/Handle"}],
        "children": [{"name": "Fill", "components": [{"type": "RectTransform"}]},
                     {"name": "Handle", "components": [{"type": "RectTransform"}]}]
    })"));
    eng::SceneObject* v = t.instantiate(e, &hud->object());
    const auto* s = v->get<eng::Slider>();
    EXPECT_FLOAT_EQ(s->value(), 0.5f);
    EXPECT_EQ(s->direction(), eng::SliderDirection::BottomToTop);
    ASSERT_EQ(s->fillRect(), v->findChild("Fill")->get<eng::RectTransform>());
    // With a vertical direction and a value of 0.5, the fill ends and the handle sits at half
    // height, so the template's settings have reached both parts.
    EXPECT_FLOAT_EQ(s->fillRect()->anchorMax().y, 0.5f);
    EXPECT_FLOAT_EQ(s->handleRect()->anchorMin().y, 0.5f);
}

} // namespace
