/*
 * Reduces the frame's mouse and touches to the steps of a single pointer. source_ and finger_
 * remember between frames which device owns it: follow() reports on the owner, and pressIfAny()
 * looks for a new one once the pointer is free. A frame gives at most two steps, such as an Up
 * followed by a Down.
 */
#include "engine/PrimaryPointer.h"

#include "engine/Input.h"

namespace eng {

std::vector<PointerStep> PrimaryPointer::update(const Input& input) {
    std::vector<PointerStep> steps;
    follow(input, steps);
    // A pointer that went up this frame leaves room for a press in the same frame.
    if (source_ == Source::None) pressIfAny(input, steps);
    return steps;
}

void PrimaryPointer::follow(const Input& input, std::vector<PointerStep>& out) {
    if (source_ == Source::Mouse) {
        const Mouse& mouse = input.mouse();
        if (mouse.released(MouseButton::Left)) {
            source_ = Source::None;
            out.push_back({PointerStep::Kind::Up, mouse.position()});
        } else if (mouse.held(MouseButton::Left)) {
            out.push_back({PointerStep::Kind::Move, mouse.position()});
        } else {
            // Neither released nor held: the press was lost without a release, so it ends as a
            // Cancel and not as an Up.
            source_ = Source::None;
            out.push_back({PointerStep::Kind::Cancel, mouse.position()});
        }
        return;
    }
    if (source_ != Source::Finger) return;
    for (const Touch& t : input.touches()) {
        if (t.fingerId != finger_) continue;
        switch (t.phase) {
        case TouchPhase::Began:
        case TouchPhase::Moved:
        case TouchPhase::Stationary: out.push_back({PointerStep::Kind::Move, t.position}); return;
        case TouchPhase::Ended:
            source_ = Source::None;
            out.push_back({PointerStep::Kind::Up, t.position});
            return;
        // Leaves only the switch; the lines below it then end the press as cancelled.
        case TouchPhase::Cancelled: break;
        }
        source_ = Source::None;
        out.push_back({PointerStep::Kind::Cancel, t.position});
        return;
    }
    // Gone without an end.
    source_ = Source::None;
    // No touch is left to take a position from, so this Cancel carries a default one.
    out.push_back({PointerStep::Kind::Cancel, {}});
}

void PrimaryPointer::pressIfAny(const Input& input, std::vector<PointerStep>& out) {
    // The mouse wins when it and a finger go down in the same frame.
    if (input.mouse().pressed(MouseButton::Left)) {
        source_ = Source::Mouse;
        out.push_back({PointerStep::Kind::Down, input.mouse().position()});
        return;
    }
    // Only a touch that begins now is taken. A second finger already resting on the screen does
    // not inherit the pointer when the first one lifts.
    for (const Touch& t : input.touches())
        if (t.phase == TouchPhase::Began && t.fingerId < KeyTouchMapper::kFirstFinger) {
            source_ = Source::Finger;
            finger_ = t.fingerId;
            out.push_back({PointerStep::Kind::Down, t.position});
            return;
        }
}

} // namespace eng
