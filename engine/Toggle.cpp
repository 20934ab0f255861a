/*
 * Keeps a switch's value and its check mark in step: clicks and setters change the value, then
 * showState copies it to the graphic's enabled flag.
 */
#include "engine/Toggle.h"

#include "engine/ComponentTypes.h"
#include "engine/FieldValues.h"

namespace eng {

void Toggle::registerType() {
    static const bool registered = (ComponentTypes::add<Toggle>("Toggle"), true);
    (void)registered;
}

void Toggle::setIsOn(bool on) {
    if (on == on_) return;
    setIsOnWithoutNotify(on);
    // A changed listener may destroy this toggle; the token, taken beforehand, tells whether
    // onValueChanged_ still exists to be invoked.
    const std::weak_ptr<const Lifetime> alive = lifetime();
    changed_.emit(on);
    if (!alive.expired()) onValueChanged_.invoke();
}

void Toggle::setIsOnWithoutNotify(bool on) {
    on_ = on;
    showState();
}

void Toggle::setCheckmark(Graphic* g) {
    checkmark_ = g;
    showState();
}

void Toggle::showState() {
    if (Graphic* g = checkmark_.get()) g->setEnabled(on_);
}

void Toggle::onPointerClick(const PointerEvent&) {
    if (interactable()) setIsOn(!on_);
}

void Toggle::readFields(const FieldReader& fields) {
    Control::readFields(fields);
    // Writes on_ directly, so loading raises no change event.
    readField(fields, object(), "isOn", on_);
    checkmark_ = fields.ref<Graphic>("checkmark");
    fields.events("onValueChanged", onValueChanged_);
    showState();
}

} // namespace eng
