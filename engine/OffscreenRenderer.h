#pragma once
#include "engine/Color.h"
#include "engine/DrawList.h"
#include "engine/SdlRenderer.h"
#include "engine/Sprite.h"

#include <memory>

struct SDL_Surface;
struct SDL_Renderer;

namespace eng {

// SDL's software renderer drawing into a surface in memory: pictures without a window
// or a video driver (headless screenshots, tests, benchmarks).
class OffscreenRenderer {
public:
    // Nothing (logged) for an empty size or when SDL cannot make the surface.
    static std::unique_ptr<OffscreenRenderer> create(int width, int height);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    // Clears to `background`, then draws the list; done when this returns.
    void draw(const DrawList& list, Color background = Color::black());
    // The picture as last drawn.
    std::shared_ptr<const Texture> pixels() const { return renderer_->readPixels(); }
    SdlRenderer& renderer() { return *renderer_; }

private:
    OffscreenRenderer(SDL_Surface* surface, SDL_Renderer* sdl);

    SDL_Surface* surface_;
    SDL_Renderer* sdl_;
    std::unique_ptr<SdlRenderer> renderer_;
};

} // namespace eng
