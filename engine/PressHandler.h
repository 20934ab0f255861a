#pragma once
#include "engine/PointerEvent.h"

namespace eng {

// Implemented by UI components that take presses (buttons, toggles, fields). The
// first active, enabled one on the raycast's object, or else on its nearest
// ancestor, takes the press, and then its up and click.
class PressHandler {
public:
    virtual ~PressHandler() = default;

    virtual void onPointerDown(const PointerEvent&) {}
    // The pointer that went down on it came up, wherever it is now.
    virtual void onPointerUp(const PointerEvent&) {}
    // It came up over the same element without having moved beyond the drag threshold.
    virtual void onPointerClick(const PointerEvent&) {}
};

} // namespace eng
