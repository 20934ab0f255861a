#pragma once
#include "engine/Component.h"

namespace eng {

// A UI control the player uses (button, toggle, slider, input field). One that
// is not interactable still catches the pointer, so nothing below it is pressed,
// but does nothing. Field "interactable".
class Control : public Component {
public:
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }

    void readFields(const FieldReader& fields) override;

private:
    bool interactable_ = true;
};

} // namespace eng
