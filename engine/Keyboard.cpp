#include "engine/Keyboard.h"

#include <algorithm>

namespace eng {

void Keyboard::keyDown(Key key) { events_.push_back({key, true}); }
void Keyboard::keyUp(Key key) { events_.push_back({key, false}); }
void Keyboard::typeText(std::string_view utf8) { pendingText_ += utf8; }

void Keyboard::beginFrame() {
    for (auto& s : states_) s.pressed = s.released = false;
    std::vector<Event> later;
    for (const Event& e : events_) {
        State& s = states_[static_cast<std::size_t>(e.key)];
        // A key that went down and up between two frames still reads pressed,
        // then released in the next frame.
        const bool alreadyChanged = s.pressed || s.released;
        if (alreadyChanged && s.held != e.down) {
            later.push_back(e);
            continue;
        }
        if (e.down && !s.held) s.pressed = true;
        if (!e.down && s.held) s.released = true;
        s.held = e.down;
    }
    events_ = std::move(later);
    text_ = std::move(pendingText_);
    pendingText_.clear();
}

} // namespace eng
