#include "engine/SdlRenderer.h"

#include "engine/ImageCodec.h"
#include "engine/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace eng {
namespace {

Uint8 channel(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

SDL_Color sdlColor(Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

// Consecutive quads with the same texture and clip go to SDL in one call.
struct Batch {
    SDL_Texture* texture = nullptr;
    std::optional<PixelRect> clip;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;

    bool accepts(SDL_Texture* t, const std::optional<PixelRect>& c) const {
        return vertices.empty() || (t == texture && c == clip);
    }
};

void flush(SDL_Renderer* renderer, int outputHeight, Batch& batch) {
    if (batch.vertices.empty()) return;
    if (batch.clip) {
        // Clip rectangles count from the bottom; SDL's from the top.
        const SDL_Rect r{batch.clip->x, outputHeight - batch.clip->y - batch.clip->height, batch.clip->width,
                         batch.clip->height};
        SDL_RenderSetClipRect(renderer, &r);
    } else {
        SDL_RenderSetClipRect(renderer, nullptr);
    }
    SDL_RenderGeometry(renderer, batch.texture, batch.vertices.data(), static_cast<int>(batch.vertices.size()),
                       batch.indices.data(), static_cast<int>(batch.indices.size()));
    batch.vertices.clear();
    batch.indices.clear();
}

bool emptyClip(const std::optional<PixelRect>& clip) { return clip && (clip->width <= 0 || clip->height <= 0); }

} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
    for (auto& [key, upload] : uploads_)
        if (upload.sdl) SDL_DestroyTexture(upload.sdl);
}

void SdlRenderer::clear(Color color) {
    const SDL_Color c = sdlColor(color);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::draw(const DrawList& list) {
    forgetDroppedTextures();
    int outputWidth = 0, outputHeight = 0;
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    const auto height = static_cast<float>(outputHeight);

    Batch batch;
    batch.vertices.reserve(list.quads().size() * 4);
    batch.indices.reserve(list.quads().size() * 6);
    for (const DrawQuad& quad : list.quads()) {
        if (emptyClip(quad.clip)) continue;
        SDL_Texture* texture = nullptr;
        if (quad.texture) {
            texture = textureFor(quad.texture);
            // An image that cannot be shown leaves its place empty.
            if (!texture) continue;
        }
        if (!batch.accepts(texture, quad.clip)) flush(renderer_, outputHeight, batch);
        batch.texture = texture;
        batch.clip = quad.clip;
        const int first = static_cast<int>(batch.vertices.size());
        const SDL_Color color = sdlColor(quad.color);
        for (std::size_t i = 0; i < 4; ++i)
            batch.vertices.push_back(SDL_Vertex{{quad.corners[i].x, height - quad.corners[i].y},
                                                color,
                                                {quad.uvs[i].x, quad.uvs[i].y}});
        for (int i : {0, 1, 2, 0, 2, 3}) batch.indices.push_back(first + i);
    }
    flush(renderer_, outputHeight, batch);
    SDL_RenderSetClipRect(renderer_, nullptr);
}

SDL_Texture* SdlRenderer::textureFor(const std::shared_ptr<const Texture>& texture) {
    auto it = uploads_.find(texture.get());
    if (it == uploads_.end()) it = uploads_.emplace(texture.get(), Upload{texture, upload(*texture)}).first;
    return it->second.sdl;
}

SDL_Texture* SdlRenderer::upload(const Texture& texture) {
    // Textures read from an atlas carry only their size; the pixels come from the file.
    std::shared_ptr<const Texture> decoded;
    const Texture* source = &texture;
    if (!texture.pixels) {
        decoded = ImageCodec::readFile(texture.path);
        if (!decoded) return nullptr;
        if (decoded->width != texture.width || decoded->height != texture.height)
            Log::warning("Image {} is {}x{} now, not {}x{}; its sprites are stretched", texture.path, decoded->width,
                         decoded->height, texture.width, texture.height);
        source = decoded.get();
    }
    SDL_Texture* sdl = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, source->width,
                                         source->height);
    if (!sdl || SDL_UpdateTexture(sdl, nullptr, source->pixels.get(), source->width * 4) != 0) {
        Log::error("Cannot upload image {} ({}x{}): {}", texture.path, source->width, source->height, SDL_GetError());
        if (sdl) SDL_DestroyTexture(sdl);
        return nullptr;
    }
    SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(sdl, SDL_ScaleModeLinear);
    return sdl;
}

void SdlRenderer::forgetDroppedTextures() {
    std::erase_if(uploads_, [](auto& entry) {
        if (!entry.second.texture.expired()) return false;
        if (entry.second.sdl) SDL_DestroyTexture(entry.second.sdl);
        return true;
    });
}

std::size_t SdlRenderer::uploadedTextureCount() const {
    return static_cast<std::size_t>(
        std::count_if(uploads_.begin(), uploads_.end(), [](const auto& entry) { return entry.second.sdl != nullptr; }));
}

std::shared_ptr<const Texture> SdlRenderer::readPixels() const {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    if (width <= 0 || height <= 0) {
        Log::error("Cannot read the picture back: the output is {}x{}", width, height);
        return nullptr;
    }
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::shared_ptr<std::uint8_t[]> pixels(new std::uint8_t[row * static_cast<std::size_t>(height)]);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.get(), static_cast<int>(row)) != 0) {
        Log::error("Cannot read the picture back: {}", SDL_GetError());
        return nullptr;
    }
    auto texture = std::make_shared<Texture>();
    texture->path = "screenshot";
    texture->width = width;
    texture->height = height;
    texture->pixels = std::move(pixels);
    return texture;
}

} // namespace eng
