/*
 * Collects the current frame into a draw list, renders that with an offscreen target and writes
 * the resulting picture as a PNG, logging the outcome.
 */
#include "engine/Screenshot.h"

#include "engine/Engine.h"
#include "engine/FrameDraw.h"
#include "engine/ImageCodec.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/OffscreenRenderer.h"

namespace eng {

std::shared_ptr<const Texture> renderOffscreen(Engine& engine) {
    const auto target = OffscreenRenderer::create(engine.input().screenWidth(), engine.input().screenHeight());
    if (!target) return nullptr;
    DrawList list;
    drawFrame(engine, list);
    target->draw(list);
    return target->pixels();
}

bool renderScreenshot(Engine& engine, const std::filesystem::path& png) {
    return writeScreenshot(renderOffscreen(engine), png);
}

bool writeScreenshot(const std::shared_ptr<const Texture>& picture, const std::filesystem::path& png) {
    // A null picture takes the same path as a failed write, so renderScreenshot() can pass on its
    // result unchecked.
    if (!picture || !ImageCodec::writePng(*picture, png)) {
        Log::error("Screenshot {} not written", png.string());
        return false;
    }
    Log::info("Screenshot written to {}", png.string());
    return true;
}

} // namespace eng
