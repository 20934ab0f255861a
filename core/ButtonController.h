#pragma once
#include "engine/Component.h"

namespace tap {

// The plain button feel: a click sound and, when the player allows it, a medium haptic
// pulse on every click of the button on its own object.
class ButtonController : public eng::Component {
protected:
    void onStart() override;

private:
    void OnClick();
};

} // namespace tap
