/*
 * Turns presses and releases of bound keys into events of one finger per binding.
 */
#include "engine/KeyTouchMapper.h"

#include "engine/Input.h"

namespace eng {

void KeyTouchMapper::bind(Key key, Vec2 px) {
    for (auto& b : bindings_)
        if (b.key == key) {
            b.px = px;
            return;
        }
    // Ids count up from kFirstFinger, so the third binding gets 1002.
    bindings_.push_back({key, px, kFirstFinger + static_cast<int>(bindings_.size())});
}

void KeyTouchMapper::clear() {
    // A touch left down would hold its point for good.
    for (const Binding& b : bindings_)
        if (b.down) cancelled_.push_back(b.finger);
    bindings_.clear();
}

void KeyTouchMapper::apply(Input& input) {
    // Cancels go first: after clear() the ids start over, and a new binding may reuse one.
    for (int finger : cancelled_) input.fingerCancel(finger);
    cancelled_.clear();
    const Keyboard& keys = input.keys();
    for (auto& b : bindings_) {
        if (keys.pressed(b.key) && !b.down) {
            input.fingerDown(b.finger, b.px);
            b.down = true;
        }
        if (keys.released(b.key) && b.down) {
            input.fingerUp(b.finger, b.px);
            b.down = false;
        }
    }
}

} // namespace eng
