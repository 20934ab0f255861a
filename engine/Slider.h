#pragma once
#include "engine/Control.h"
#include "engine/DragHandler.h"
#include "engine/EventList.h"
#include "engine/PressHandler.h"
#include "engine/Ref.h"
#include "engine/Signal.h"

namespace eng {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value from 0 to 1 set by code, or by pressing and dragging along it. The fill
// rectangle's anchors stretch from the start to the value; the handle's anchors
// sit at the value. The pointer is measured along the handle's parent (else the
// fill's parent, else the slider itself).
// Template type "Slider", fields "value", "direction" ("leftToRight",
// "rightToLeft", "bottomToTop", "topToBottom"), "fillRect" and "handleRect"
// ("#/Path" to an element), "onValueChanged" (an event list), "interactable".
class Slider : public Control, public PressHandler, public DragHandler {
public:
    // Makes the type known to templates; calling it again does nothing.
    static void registerType();

    float value() const { return value_; }
    // Clamped to 0..1; raises changed (and then the wired calls) when it changes.
    void setValue(float v);
    void setValueWithoutNotify(float v);

    SliderDirection direction() const { return direction_; }
    void setDirection(SliderDirection d);
    RectTransform* fillRect() const { return fill_.get(); }
    void setFillRect(RectTransform* r);
    RectTransform* handleRect() const { return handle_.get(); }
    void setHandleRect(RectTransform* r);

    Signal<float>& changed() { return changed_; }
    EventList& onValueChanged() { return onValueChanged_; }

    void onPointerDown(const PointerEvent& e) override { follow(e.position); }
    void onDrag(const PointerEvent& e) override { follow(e.position); }
    bool dragsAtOnce() const override { return true; }
    void readFields(const FieldReader& fields) override;

protected:
    void onEnable() override { showValue(); }

private:
    int axis() const;
    bool reversed() const;
    void follow(Vec2 px);
    void showValue();

    float value_ = 0;
    SliderDirection direction_ = SliderDirection::LeftToRight;
    Ref<RectTransform> fill_, handle_;
    Signal<float> changed_;
    EventList onValueChanged_;
};

} // namespace eng
