/*
 * Turns a value from 0 to 1 into anchors for the fill and handle rectangles, and a pointer
 * position back into a value. Pointer presses and drags reach follow, which measures them along
 * the track and calls setValue. That stores the value, moves the rectangles through showValue and
 * raises the signal before the wired calls.
 */
#include "engine/Slider.h"

#include "engine/ComponentTypes.h"
#include "engine/FieldValues.h"
#include "engine/RectTransform.h"
#include "engine/UiAxis.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

const RectTransform* parentRectOf(const RectTransform* r) {
    const SceneObject* parent = r ? r->object().parent() : nullptr;
    return parent ? parent->get<RectTransform>() : nullptr;
}

} // namespace

void Slider::registerType() {
    // The initialiser of the static runs once, so later calls skip add; the comma expression only
    // supplies the bool.
    static const bool registered = (ComponentTypes::add<Slider>("Slider"), true);
    (void)registered;
}

int Slider::axis() const {
    return direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft ? 0 : 1;
}

bool Slider::reversed() const {
    return direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
}

void Slider::setValue(float v) {
    const float before = value_;
    setValueWithoutNotify(v);
    // Compared after clamping, so setting 1.5 on a slider already at 1 raises nothing.
    if (value_ == before) return;
    // A handler of changed_ may destroy this slider, so onValueChanged_ is touched only while its
    // lifetime still holds.
    const std::weak_ptr<const Lifetime> alive = lifetime();
    changed_.emit(value_);
    if (!alive.expired()) onValueChanged_.invoke();
}

void Slider::setValueWithoutNotify(float v) {
    // std::clamp would let NaN through. Infinity also becomes 0, not 1.
    value_ = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
    showValue();
}

void Slider::setDirection(SliderDirection d) {
    direction_ = d;
    showValue();
}

void Slider::setFillRect(RectTransform* r) {
    fill_ = r;
    showValue();
}

void Slider::setHandleRect(RectTransform* r) {
    handle_ = r;
    showValue();
}

void Slider::showValue() {
    const int a = axis();
    // Measured from the low edge of the axis: RightToLeft at value 0.25 gives 0.75, and the fill
    // spans 0.75 to 1. Anchors on the other axis stay as they were.
    const float at = reversed() ? 1 - value_ : value_;
    if (RectTransform* fill = fill_.get()) {
        Vec2 lo = fill->anchorMin(), hi = fill->anchorMax();
        along(lo, a) = reversed() ? at : 0;
        along(hi, a) = reversed() ? 1 : at;
        fill->setAnchors(lo, hi);
    }
    if (RectTransform* handle = handle_.get()) {
        Vec2 lo = handle->anchorMin(), hi = handle->anchorMax();
        along(lo, a) = along(hi, a) = at;
        handle->setAnchors(lo, hi);
    }
}

void Slider::follow(Vec2 px) {
    if (!interactable()) return;
    const RectTransform* track = parentRectOf(handle_.get());
    if (!track) track = parentRectOf(fill_.get());
    if (!track) track = get<RectTransform>();
    if (!track) return;
    const UiRect r = track->rect();
    const int a = axis();
    const float length = along(Vec2{r.width, r.height}, a);
    // A track with no length would divide by zero below, so the value is kept.
    if (length <= 0) return;
    const float t = std::clamp((along(track->screenToLocal(px), a) - along(r.min(), a)) / length, 0.0f, 1.0f);
    setValue(reversed() ? 1 - t : t);
}

void Slider::readFields(const FieldReader& fields) {
    Control::readFields(fields);
    const SceneObject& o = object();
    readField(fields, o, "direction", direction_,
              {{"leftToRight", SliderDirection::LeftToRight},
               {"rightToLeft", SliderDirection::RightToLeft},
               {"bottomToTop", SliderDirection::BottomToTop},
               {"topToBottom", SliderDirection::TopToBottom}});
    fill_ = fields.ref<RectTransform>("fillRect");
    handle_ = fields.ref<RectTransform>("handleRect");
    // Read into a local so that the stored value is clamped; loading raises no change.
    float v = value_;
    if (readField(fields, o, "value", v)) setValueWithoutNotify(v);
    fields.events("onValueChanged", onValueChanged_);
    showValue();
}

} // namespace eng
