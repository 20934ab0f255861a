#pragma once
#include "engine/Color.h"
#include "engine/DrawList.h"
#include "engine/Sprite.h"

#include <memory>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

// Draws draw lists with an SDL renderer, a window's or a software one on a surface.
// Each texture is uploaded once and kept while any sprite still holds it.
class SdlRenderer {
public:
    // The renderer stays the caller's and must outlive this.
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void clear(Color color);
    // Quads in list order, later ones on top, each clipped to its own rectangle.
    void draw(const DrawList& list);
    // What has been drawn so far (before presenting); nothing, logged, on failure.
    std::shared_ptr<const Texture> readPixels() const;

    // Textures held on the renderer side; each is let go at the first draw after the
    // last sprite holding it is gone.
    std::size_t uploadedTextureCount() const;

private:
    struct Upload {
        std::weak_ptr<const Texture> texture;
        SDL_Texture* sdl = nullptr;  // null: the upload failed and is not retried
    };
    SDL_Texture* textureFor(const std::shared_ptr<const Texture>& texture);
    SDL_Texture* upload(const Texture& texture);
    void forgetDroppedTextures();

    SDL_Renderer* renderer_;
    // SDL's software renderer needs large quads in pieces.
    bool software_ = false;
    std::unordered_map<const Texture*, Upload> uploads_;
};

} // namespace eng
