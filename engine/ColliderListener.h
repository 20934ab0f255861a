#pragma once

namespace eng {

class Collider;

// Implemented by components that react to the collider on their own object. Only
// active, enabled components hear the calls.
class ColliderListener {
public:
    virtual ~ColliderListener() = default;

    // Another collider of the same group began or stopped overlapping this object's
    // collider; each is called once per contact, on both sides, in the fixed step.
    // A collider that is disabled, hidden or destroyed leaves its contacts without
    // an exit; if it comes back while overlapping, they enter again.
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}

    // The primary pointer went down with this object's collider topmost under it.
    virtual void onPointerDown() {}
    // The pointer that went down on this object came up, wherever it is now.
    virtual void onPointerUp() {}
};

} // namespace eng
