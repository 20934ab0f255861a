/*
 * Wraps a component's getter and setter in lambdas and passes them to the generic tweens, with the
 * component itself as the target. The lambdas hold a raw pointer to it, so they may run only while
 * the target is alive, which is why a track's caller checks that first. The getter runs when the
 * tween begins, so a fade starts from the alpha found after its delay, not from the one at
 * creation.
 */
#include "engine/TweenUiKinds.h"

#include "engine/Graphic.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/ScrollView.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/TweenTo.h"

#include <cmath>

namespace eng {

Tween anchoredXTo(RectTransform& rect, float x, double duration, TweenSettings settings) {
    RectTransform* r = &rect;
    return tweenTo<float>(
        rect, [r] { return r->anchoredPosition().x; },
        [r](float v) { r->setAnchoredPosition({v, r->anchoredPosition().y}); }, x, duration, std::move(settings));
}

Tween anchoredYTo(RectTransform& rect, float y, double duration, TweenSettings settings) {
    RectTransform* r = &rect;
    return tweenTo<float>(
        rect, [r] { return r->anchoredPosition().y; },
        [r](float v) { r->setAnchoredPosition({r->anchoredPosition().x, v}); }, y, duration, std::move(settings));
}

Tween fadeTo(Graphic& graphic, float alpha, double duration, TweenSettings settings) {
    Graphic* g = &graphic;
    return tweenTo<float>(
        graphic, [g] { return g->alpha(); }, [g](float a) { g->setAlpha(a); }, alpha, duration, std::move(settings));
}

Tween fillTo(Image& image, float amount, double duration, TweenSettings settings) {
    Image* i = &image;
    return tweenTo<float>(
        image, [i] { return i->fillAmount(); }, [i](float f) { i->setFillAmount(f); }, amount, duration,
        std::move(settings));
}

Tween valueTo(Slider& slider, float value, double duration, TweenSettings settings) {
    Slider* s = &slider;
    return tweenTo<float>(
        slider, [s] { return s->value(); }, [s](float v) { s->setValue(v); }, value, duration, std::move(settings));
}

Tween scrollTo(ScrollView& view, Vec2 normalizedPosition, double duration, TweenSettings settings) {
    ScrollView* v = &view;
    return tweenTo<Vec2>(
        view, [v] { return v->normalizedPosition(); }, [v](Vec2 p) { v->setNormalizedPosition(p); },
        normalizedPosition, duration, std::move(settings));
}

Tween typeText(Text& text, double secondsPerCharacter, TweenSettings settings) {
    Text* t = &text;
    // Counted once, here: text changed later keeps this count and duration.
    const int characters = text.characterCount();
    // Hides the text at creation, so it does not show in full during a delay.
    text.setVisibleCharacters(0);
    // Whole characters only: a half-shown letter is no letter.
    return tweenFromTo<float>(
        text, [t](float shown) { t->setVisibleCharacters(static_cast<int>(std::floor(shown))); }, 0.0f,
        static_cast<float>(characters), characters * secondsPerCharacter, std::move(settings));
}

} // namespace eng
