#pragma once
#include "engine/Tween.h"
#include "engine/Vec.h"

namespace eng {

class Graphic;
class Image;
class RectTransform;
class ScrollView;
class Slider;
class Text;

// The UI tweens the game uses; each targets the component it changes.

Tween anchoredXTo(RectTransform& rect, float x, double duration, TweenSettings settings = {});
Tween anchoredYTo(RectTransform& rect, float y, double duration, TweenSettings settings = {});
// The graphic's alpha: images and texts alike.
Tween fadeTo(Graphic& graphic, float alpha, double duration, TweenSettings settings = {});
Tween fillTo(Image& image, float amount, double duration, TweenSettings settings = {});
// Moves the slider as a drag would, so its change event fires.
Tween valueTo(Slider& slider, float value, double duration, TweenSettings settings = {});
Tween scrollTo(ScrollView& view, Vec2 normalizedPosition, double duration, TweenSettings settings = {});
// Types the text out from nothing, tags kept whole, at `secondsPerCharacter` each, linearly.
Tween typeText(Text& text, double secondsPerCharacter, TweenSettings settings = {.ease = Ease::Linear});

} // namespace eng
