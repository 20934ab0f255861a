/*
 * Plays the tweens made for UI components and checks the values they leave on images, rectangles,
 * texts and sliders. Each test builds its elements under one canvas, starts tweens through the
 * engine's tween service and steps the engine at 60 frames a second, so 0.5 s is 30 steps.
 */
#include "engine/Image.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/TweenUiKinds.h"
#include "engine/Tweens.h"
#include "UiFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class TweenUiKindsTest : public test::UiFixture {
protected:
    // Uses the engine of the base fixture, which is built before these members.
    eng::Canvas* c = canvas("Hud");
    eng::Tweens& tweens = eng::tweens(e);
};

TEST_F(TweenUiKindsTest, FadeFillAndMoveReachTheirValuesOnTheLastFrame) {
    eng::RectTransform* rt = box(*c, "Panel", {100, 100, 200, 50});
    eng::Image* img = image(rt);
    const eng::Vec2 start = rt->anchoredPosition();
    const eng::TweenSettings linear{.ease = eng::Ease::Linear};
    tweens.play(eng::fadeTo(*img, 0, 0.5, linear));
    tweens.play(eng::fillTo(*img, 0.25f, 0.5, linear));
    tweens.play(eng::anchoredXTo(*rt, start.x + 300, 0.5, linear));
    // Half way, alpha is 1 - 0.5 = 0.5 and the fill is 1 - 0.75 / 2 = 0.625, as both start at 1.
    e.step(15);
    EXPECT_NEAR(img->alpha(), 0.5f, 1e-4);
    EXPECT_NEAR(img->fillAmount(), 0.625f, 1e-4);
    e.step(15);
    EXPECT_FLOAT_EQ(img->alpha(), 0);
    EXPECT_FLOAT_EQ(img->fillAmount(), 0.25f);
    EXPECT_FLOAT_EQ(rt->anchoredPosition().x, start.x + 300);
    EXPECT_FLOAT_EQ(rt->anchoredPosition().y, start.y) << "the other axis stays";
}

TEST_F(TweenUiKindsTest, TypingShowsWholeCharactersAndKillWithCompletionShowsTheLine) {
    auto* text = fill(c->object(), "Line")->object().add<eng::Text>();
    text->setText("<color=#FF0000>Xin</color> chào");  // 8 characters, the tag not counted
    ASSERT_EQ(text->characterCount(), 8);
    // The time is given per character, so 8 characters take 0.4 s. play hides the text at once,
    // before any step.
    tweens.play(eng::typeText(*text, 0.05, {.ease = eng::Ease::Linear, .id = "line"}));
    EXPECT_EQ(text->visibleCharacters(), 0);
    e.step(12);  // 0.2 s of 0.4 s
    EXPECT_EQ(text->visibleCharacters(), 4);
    tweens.killId("line", true);
    EXPECT_EQ(text->visibleCharacters(), 8) << "a skip shows the whole line at once";
}

TEST_F(TweenUiKindsTest, ASliderMovedByATweenRaisesItsChangeEvent) {
    auto* slider = box(*c, "Health", {0, 0, 300, 20})->object().add<eng::Slider>();
    // Set silently and before the listener is connected, so what the list collects comes from the
    // tween alone.
    slider->setValueWithoutNotify(1);
    std::vector<float> seen;
    slider->changed().connect([&](float v) { seen.push_back(v); });
    tweens.play(eng::valueTo(*slider, 0.5f, 0.5));
    e.step(30);
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    ASSERT_FALSE(seen.empty());
    EXPECT_FLOAT_EQ(seen.back(), 0.5f);
}

} // namespace
