#pragma once
#include "engine/Vec.h"

namespace eng {

// The primary pointer as UI elements see it, in screen pixels from the bottom left.
struct PointerEvent {
    Vec2 position;
    // Where it went down.
    Vec2 pressPosition;
    // Movement since the pointer's previous event (none for down and up).
    Vec2 delta;
};

} // namespace eng
