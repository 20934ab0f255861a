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
    void move(Vec2 px) { events_.push_back({Change::Move, MouseButton::Left, px}); }
    void buttonDown(MouseButton b, Vec2 px) { events_.push_back({Change::Down, b, px}); }
    void buttonUp(MouseButton b, Vec2 px) { events_.push_back({Change::Up, b, px}); }

    Vec2 position() const { return position_; }
    bool held(MouseButton b) const { return state(b).held; }
    bool pressed(MouseButton b) const { return state(b).pressed; }
    bool released(MouseButton b) const { return state(b).released; }

    void beginFrame();

private:
    struct State {
        bool held = false, pressed = false, released = false;
    };
    enum class Change { Move, Down, Up };
    struct Event {
        Change change;
        MouseButton button;  // for Down and Up
        Vec2 px;
    };
    const State& state(MouseButton b) const { return states_[static_cast<std::size_t>(b)]; }

    std::array<State, 3> states_{};
    std::vector<Event> events_;
    Vec2 position_{};
};

} // namespace eng
