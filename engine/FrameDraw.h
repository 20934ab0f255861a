#pragma once
#include "engine/DrawList.h"

namespace eng {

class Engine;

// Everything one frame shows: the world, then the canvases over it. The window and
// offscreen shots both draw this list.
void drawFrame(Engine& engine, DrawList& out);

} // namespace eng
