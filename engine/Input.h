#pragma once
#include "engine/KeyTouchMapper.h"
#include "engine/Keyboard.h"
#include "engine/Mouse.h"
#include "engine/Vec.h"

#include <cstdint>
#include <vector>

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;  // pixels, origin at the bottom left of the screen
    Vec2 delta;     // movement since the previous frame
};

// This frame's touches, built from raw finger events (window, or injected by
// tests). Each finger has one phase per frame; a down and up inside one frame
// still give Began, then Ended in the next frame. Touches are ordered by the
// time their finger went down.
class Input {
public:
    Input(int screenWidth, int screenHeight) : width_(screenWidth), height_(screenHeight) {}

    // Raw finger events; positions in bottom-left-origin pixels.
    void fingerDown(int finger, Vec2 px);
    void fingerMove(int finger, Vec2 px);
    void fingerUp(int finger, Vec2 px);
    void fingerCancel(int finger);
    // A quick tap: down and up before the next frame.
    void tap(Vec2 px, int finger = 0);

    const std::vector<Touch>& touches() const { return touches_; }
    std::size_t touchCount() const { return touches_.size(); }
    bool touchSupported() const { return touchSupported_; }
    void setTouchSupported(bool on) { touchSupported_ = on; }
    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }
    void setScreenSize(int w, int h) {
        width_ = w;
        height_ = h;
    }

    Keyboard& keys() { return keys_; }
    const Keyboard& keys() const { return keys_; }
    Mouse& mouse() { return mouse_; }
    const Mouse& mouse() const { return mouse_; }
    KeyTouchMapper& keyTouches() { return keyTouches_; }

    // Frame phase: turns the events since the last frame into this frame's keys,
    // mouse and touches (keys bound to screen points become fingers in the same frame).
    void beginFrame();

private:
    enum class EventKind { Down, Move, Up, Cancel };
    struct Event {
        EventKind kind;
        int finger;
        Vec2 px;
    };
    struct Finger {
        int id;
        std::uint64_t downOrder;
        Vec2 position;
        TouchPhase phase;
    };
    Finger* findFinger(int id);

    void buildTouches();

    Keyboard keys_;
    Mouse mouse_;
    KeyTouchMapper keyTouches_;
    int width_, height_;
    bool touchSupported_ = true;
    std::vector<Event> events_;
    std::vector<Finger> fingers_;
    std::vector<Touch> touches_;
    std::uint64_t downCounter_ = 0;
};

} // namespace eng
