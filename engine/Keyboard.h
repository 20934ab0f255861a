#pragma once
#include "engine/Key.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Key state per frame plus the text typed this frame (UTF-8). Raw events arrive
// between frames; beginFrame() turns them into this frame's state.
class Keyboard {
public:
    void keyDown(Key key);
    void keyUp(Key key);
    void typeText(std::string_view utf8);

    bool held(Key key) const { return state(key).held; }
    // Went down / up during this frame.
    bool pressed(Key key) const { return state(key).pressed; }
    bool released(Key key) const { return state(key).released; }
    const std::string& text() const { return text_; }
    // The back key of a phone is Escape here.
    bool backPressed() const { return pressed(Key::Escape); }

    void beginFrame();

private:
    struct State {
        bool held = false, pressed = false, released = false;
    };
    const State& state(Key key) const { return states_[static_cast<std::size_t>(key)]; }

    struct Event {
        Key key;
        bool down;
    };
    std::array<State, static_cast<std::size_t>(Key::Count)> states_{};
    std::vector<Event> events_;
    std::string pendingText_;
    std::string text_;
};

} // namespace eng
