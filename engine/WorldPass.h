#pragma once
#include "engine/DrawList.h"

#include <cstdint>

namespace eng {

class Engine;

// The world part of a frame: the shown sprite renderers and particle emitters of the
// loaded scenes, seen through the main camera, in screen pixels. Back to front by
// sorting order, then depth (far first), then the order they were created in.
class WorldPass {
public:
    // Adds nothing without a main camera.
    static void draw(Engine& engine, DrawList& out);
    // What each sprite renderer and emitter takes when made, to break ties by.
    static std::uint64_t nextCreationIndex();
};

} // namespace eng
