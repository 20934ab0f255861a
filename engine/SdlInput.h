#pragma once
#include "engine/Vec.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

union SDL_Event;

namespace eng {

class Input;

// Turns SDL's input events into the engine's input. Window points (origin at the top
// left) become output pixels with the origin at the bottom left; fingers get small ids
// of their own, freed when they lift; the left mouse button also plays as finger 0.
// Calls no SDL function, so it can be fed events made by hand.
class SdlInput {
public:
    explicit SdlInput(Input& input) : input_(input) {}

    // The window's size in points. The input's screen size is its size in pixels.
    void setWindowSize(int width, int height);

    // Handles a mouse, finger, key or text event; false for any other event.
    bool handle(const SDL_Event& e);

private:
    // SDL's ids for one finger: its touch device and the finger on it.
    using SdlFinger = std::pair<std::int64_t, std::int64_t>;

    Vec2 pixelFromPoint(float x, float y) const;
    Vec2 pixelFromNormalized(float x, float y) const;
    // The small id of a finger that is down.
    std::optional<int> fingerId(SdlFinger finger) const;
    // Gives a finger going down the lowest free id from 1.
    int press(SdlFinger finger);
    void lift(SdlFinger finger);

    Input& input_;
    int windowWidth_ = 1;
    int windowHeight_ = 1;
    std::vector<std::pair<SdlFinger, int>> fingers_;
};

} // namespace eng
