#pragma once
#include "engine/PointerEvent.h"

namespace eng {

// Implemented by UI components that follow a dragged pointer (sliders, scroll
// views). The first active, enabled one on the raycast's object or its nearest
// ancestor takes the drag once the pointer moves beyond the drag threshold,
// which also cancels the press's click.
class DragHandler {
public:
    virtual ~DragHandler() = default;

    virtual void onBeginDrag(const PointerEvent&) {}
    virtual void onDrag(const PointerEvent&) {}
    virtual void onEndDrag(const PointerEvent&) {}
    // Starts dragging at the first movement, not past the threshold (a slider's knob).
    virtual bool dragsAtOnce() const { return false; }
};

} // namespace eng
