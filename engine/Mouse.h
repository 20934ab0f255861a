#pragma once
#include "engine/Vec.h"

#include <array>
#include <vector>

namespace eng {

enum class MouseButton { Left, Right, Middle };

// The mouse: the primary pointer for UI and colliders on a desktop. Positions in
// pixels with the origin at the bottom left.
class Mouse {
public:
    void move(Vec2 px) { pendingPosition_ = px; }
    void buttonDown(MouseButton b, Vec2 px) { events_.push_back({b, true, px}); }
    void buttonUp(MouseButton b, Vec2 px) { events_.push_back({b, false, px}); }

    Vec2 position() const { return position_; }
    bool held(MouseButton b) const { return state(b).held; }
    bool pressed(MouseButton b) const { return state(b).pressed; }
    bool released(MouseButton b) const { return state(b).released; }

    void beginFrame();

private:
    struct State {
        bool held = false, pressed = false, released = false;
    };
    struct Event {
        MouseButton button;
        bool down;
        Vec2 px;
    };
    const State& state(MouseButton b) const { return states_[static_cast<std::size_t>(b)]; }

    std::array<State, 3> states_{};
    std::vector<Event> events_;
    Vec2 position_{}, pendingPosition_{};
};

} // namespace eng
