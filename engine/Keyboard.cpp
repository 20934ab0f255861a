#include "engine/Keyboard.h"

#include <algorithm>

namespace eng {

void Keyboard::keyDown(Key key) { events_.push_back({key, true}); }
void Keyboard::keyUp(Key key) { events_.push_back({key, false}); }
void Keyboard::typeText(std::string_view utf8) { pendingText_ += utf8; }

void Keyboard::beginFrame() {
    for (auto& s : states_) s.pressed = s.released = false;
    std::vector<Event> later;
    std::array<bool, static_cast<std::size_t>(Key::Count)> waiting{};
    for (const Event& e : events_) {
        const auto k = static_cast<std::size_t>(e.key);
        State& s = states_[k];
        // One change per key per frame: a key that went down and up between two frames
        // reads pressed, then released in the next frame. What comes after a change that
        // waits waits too, so the order of the presses is kept.
        if (waiting[k] || ((s.pressed || s.released) && s.held != e.down)) {
            waiting[k] = true;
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
