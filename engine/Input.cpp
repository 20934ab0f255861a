/*
 * Raw finger events queue up between frames, and beginFrame turns them into this frame's touches.
 * Keys bound to screen points add their events to the same queue, so buildTouches treats them like
 * real fingers. fingers_ carries each finger's state from frame to frame, while touches_ is
 * rebuilt from it every time.
 */
#include "engine/Input.h"

#include <algorithm>

namespace eng {

void Input::fingerDown(int finger, Vec2 px) { events_.push_back({EventKind::Down, finger, px}); }
void Input::fingerMove(int finger, Vec2 px) { events_.push_back({EventKind::Move, finger, px}); }
void Input::fingerUp(int finger, Vec2 px) { events_.push_back({EventKind::Up, finger, px}); }
void Input::fingerCancel(int finger) { events_.push_back({EventKind::Cancel, finger, {}}); }

void Input::tap(Vec2 px, int finger) {
    fingerDown(finger, px);
    fingerUp(finger, px);
}

// Null for an id not in the list. The pointer goes into fingers_, so adding or erasing a finger
// invalidates it.
Input::Finger* Input::findFinger(int id) {
    for (auto& f : fingers_)
        if (f.id == id) return &f;
    return nullptr;
}

void Input::beginFrame() {
    keys_.beginFrame();
    mouse_.beginFrame();
    // Needs the pressed and released flags that keys_.beginFrame() has just set, and must queue
    // its events before buildTouches() reads them.
    keyTouches_.apply(*this);
    buildTouches();
}

void Input::buildTouches() {
    // Fingers that ended last frame are gone now.
    std::erase_if(fingers_, [](const Finger& f) {
        return f.phase == TouchPhase::Ended || f.phase == TouchPhase::Cancelled;
    });
    touches_.clear();

    std::vector<int> changed;  // fingers that already took their one phase this frame
    std::vector<int> waiting;  // fingers with events held for a later frame
    std::vector<Event> later;  // those events, in order
    // Positions before this frame's events, for the deltas. A new finger has no entry, so its
    // delta stays zero.
    std::vector<std::pair<int, Vec2>> previous;
    for (auto& f : fingers_) {
        previous.emplace_back(f.id, f.position);
        f.phase = TouchPhase::Stationary;
    }
    auto listed = [](const std::vector<int>& ids, int id) {
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    };

    for (const Event& e : events_) {
        Finger* f = findFinger(e.finger);
        const bool waits = listed(waiting, e.finger);
        if (waits || listed(changed, e.finger)) {
            // Moves merge into this frame's move; anything else waits a frame, and so
            // does everything after it.
            if (!waits && e.kind == EventKind::Move && f && f->phase == TouchPhase::Moved) {
                f->position = e.px;
            } else {
                // Down, move and up in one batch take three frames: Began, then Moved, then Ended.
                later.push_back(e);
                if (!waits) waiting.push_back(e.finger);
            }
            continue;
        }
        switch (e.kind) {
        case EventKind::Down:
            // The continue also skips changed, so an ignored event does not use up the finger's
            // phase.
            if (f) continue;  // already down: a repeated down changes nothing
            fingers_.push_back({e.finger, downCounter_++, e.px, TouchPhase::Began});
            break;
        case EventKind::Move:
            if (!f) continue;
            f->position = e.px;
            f->phase = TouchPhase::Moved;
            break;
        case EventKind::Up:
            if (!f) continue;
            f->position = e.px;
            f->phase = TouchPhase::Ended;
            break;
        case EventKind::Cancel:
            if (!f) continue;
            // A cancel brings no position, so the last one stays.
            f->phase = TouchPhase::Cancelled;
            break;
        }
        changed.push_back(e.finger);
    }
    events_ = std::move(later);

    std::sort(fingers_.begin(), fingers_.end(),
              [](const Finger& a, const Finger& b) { return a.downOrder < b.downOrder; });
    for (const Finger& f : fingers_) {
        Vec2 delta{};
        for (auto& [id, pos] : previous)
            if (id == f.id) delta = f.position - pos;
        touches_.push_back({f.id, f.phase, f.position, delta});
    }
}

} // namespace eng
