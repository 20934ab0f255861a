/*
 * Sets up an SDL software renderer over a memory surface and draws lists into it through
 * SdlRenderer.
 */
#include "engine/OffscreenRenderer.h"

#include "engine/Log.h"

#include <SDL.h>

namespace eng {

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::create(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::error("Cannot draw offscreen at {}x{}", width, height);
        return nullptr;
    }
    // RGBA32 gives bytes in R, G, B, A order on any endianness.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!sdl) {
        Log::error("Cannot draw offscreen at {}x{}: {}", width, height, SDL_GetError());
        // SDL accepts a null surface here, so this covers both failures.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    // make_unique cannot reach the private constructor. The object now owns both handles.
    return std::unique_ptr<OffscreenRenderer>(new OffscreenRenderer(surface, sdl));
}

OffscreenRenderer::OffscreenRenderer(SDL_Surface* surface, SDL_Renderer* sdl)
    : surface_(surface), sdl_(sdl), renderer_(std::make_unique<SdlRenderer>(sdl)) {}

OffscreenRenderer::~OffscreenRenderer() {
    // Textures belong to the renderer, which draws into the surface: in that order.
    renderer_.reset();
    SDL_DestroyRenderer(sdl_);
    SDL_FreeSurface(surface_);
}

void OffscreenRenderer::draw(const DrawList& list, Color background) {
    renderer_->clear(background);
    renderer_->draw(list);
    // SDL may batch draw commands; flushing puts them into the surface before returning.
    SDL_RenderFlush(sdl_);
}

} // namespace eng
