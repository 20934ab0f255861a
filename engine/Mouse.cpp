#include "engine/Mouse.h"

namespace eng {

void Mouse::beginFrame() {
    for (auto& s : states_) s.pressed = s.released = false;
    position_ = pendingPosition_;
    std::vector<Event> later;
    for (const Event& e : events_) {
        State& s = states_[static_cast<std::size_t>(e.button)];
        // A click inside one frame reads pressed now and released next frame.
        if ((s.pressed || s.released) && s.held != e.down) {
            later.push_back(e);
            continue;
        }
        if (e.down && !s.held) s.pressed = true;
        if (!e.down && s.held) s.released = true;
        s.held = e.down;
        position_ = e.px;
        pendingPosition_ = e.px;
    }
    events_ = std::move(later);
}

} // namespace eng
