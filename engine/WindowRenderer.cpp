/*
 * Hooks into the engine's Render phase from construction to destruction; each run builds a new
 * draw list, draws it, takes a capture that is due and presents.
 */
#include "engine/WindowRenderer.h"

#include "engine/Engine.h"
#include "engine/FrameDraw.h"
#include "engine/Screenshot.h"
#include "engine/SdlPlatform.h"

#include <SDL.h>

namespace eng {

WindowRenderer::WindowRenderer(Engine& engine, SdlPlatform& platform)
    : engine_(engine),
      platform_(platform),
      renderer_(platform.renderer()),
      hook_(engine.addPhaseHook(FramePhase::Render, [this] { render(); })) {}

WindowRenderer::~WindowRenderer() { engine_.removePhaseHook(hook_); }

// Holds one request: a second call before the first is taken replaces it.
void WindowRenderer::captureFrame(std::uint64_t frame, std::filesystem::path png) {
    capture_ = Capture{frame, std::move(png)};
}

void WindowRenderer::render() {
    DrawList list;
    drawFrame(engine_, list);
    renderer_.clear(Color::black());
    renderer_.draw(list);
    // SDL leaves the back buffer's content undefined after a present, so the pixels are read
    // first.
    if (capture_ && engine_.time().frameCount() >= capture_->frame) {
        writeScreenshot(renderer_.readPixels(), capture_->png);
        capture_.reset();
    }
    SDL_RenderPresent(platform_.renderer());
}

} // namespace eng
