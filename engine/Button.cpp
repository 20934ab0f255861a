#include "engine/Button.h"

#include "engine/ComponentTypes.h"
#include "engine/FieldReader.h"

namespace eng {

void Button::registerType() {
    static const bool registered = (ComponentTypes::add<Button>("Button"), true);
    (void)registered;
}

void Button::click() {
    if (!interactable() || !isActiveAndEnabled()) return;
    // A call may destroy this button; the signal guards itself, so only its
    // lifetime has to be checked between the two lists.
    const std::weak_ptr<const Lifetime> alive = lifetime();
    onClick_.invoke();
    if (!alive.expired()) clicked_.emit();
}

void Button::readFields(const FieldReader& fields) {
    Control::readFields(fields);
    fields.events("onClick", onClick_);
}

} // namespace eng
