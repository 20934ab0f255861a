#include "engine/Mouse.h"

namespace eng {

void Mouse::beginFrame() {
    for (auto& s : states_) s.pressed = s.released = false;
    std::size_t used = 0;
    for (; used < events_.size(); ++used) {
        const Event& e = events_[used];
        if (e.change != Change::Move) {
            State& s = states_[static_cast<std::size_t>(e.button)];
            const bool down = e.change == Change::Down;
            // One change per button per frame: a click inside one frame reads pressed now
            // and released next frame. Later events wait with it, so the pointer's path
            // stays in step with its buttons.
            if ((s.pressed || s.released) && s.held != down) break;
            if (down && !s.held) s.pressed = true;
            if (!down && s.held) s.released = true;
            s.held = down;
        }
        position_ = e.px;
    }
    events_.erase(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(used));
}

} // namespace eng
