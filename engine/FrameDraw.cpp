/*
 * Builds a frame by adding the world pass, then the canvases, to one list.
 */
#include "engine/FrameDraw.h"

#include "engine/UiSystem.h"
#include "engine/WorldPass.h"

namespace eng {

void drawFrame(Engine& engine, DrawList& out) {
    WorldPass::draw(engine, out);
    drawCanvases(engine, out);
}

} // namespace eng
