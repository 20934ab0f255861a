#pragma once
#include "engine/Key.h"
#include "engine/Vec.h"

#include <vector>

namespace eng {

class Input;

// Lets a keyboard play a touch screen: each bound key presses and holds a screen
// point (pixels, bottom-left origin) as a finger of its own while it is held.
class KeyTouchMapper {
public:
    // Finger ids used for keys start here, clear of real fingers and the mouse.
    static constexpr int kFirstFinger = 1000;

    void bind(Key key, Vec2 px);
    // Removes every binding; the touches of keys still held are cancelled at the next apply.
    void clear();
    // Turns this frame's key presses and releases into finger events.
    void apply(Input& input);

private:
    struct Binding {
        Key key;
        Vec2 px;
        int finger;
        bool down = false;
    };
    std::vector<Binding> bindings_;
    std::vector<int> cancelled_;
};

} // namespace eng
