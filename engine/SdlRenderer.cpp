#include "engine/SdlRenderer.h"

#include "engine/ImageCodec.h"
#include "engine/Log.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace eng {
namespace {

// NaN reads as 0.
float unitRange(float v) { return v > 0 ? std::min(v, 1.0f) : 0.0f; }

Uint8 channel(float v) { return static_cast<Uint8>(unitRange(v) * 255.0f + 0.5f); }

SDL_Color sdlColor(Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

// A quad's corner on its way to SDL: pixels from the top left, texture coordinates.
struct Corner {
    float x, y, u, v;
};

// SDL's software rasterizer works in 32-bit fixed point: once a triangle's pixel box
// times its largest texel coordinate nears 2^29 it comes out shifted or not at all
// (measured with SDL 2.26). Quads beyond this bound, with a margin, go to it in pieces.
constexpr double kSoftwareTriangleBound = double(1 << 27);

// One edge direction of a quad, cut for SDL: a range of the edge parameter (0..1 from
// corner 0) and the texture coordinate that goes with each end.
struct Span {
    double from, to;
    double uvFrom, uvTo;
};

// Cuts [lo, hi] of one edge direction into pieces of at most `piecePx` pixels. The
// texture coordinate runs uv0 + s * duv over `texels` texels. Where a texel is smaller
// than a piece, pieces hold whole texels and every cut falls on a texel edge, as SDL
// keeps texture coordinates in whole texels; larger texels are cut within, each piece
// showing its own texel. Nothing when that takes more pieces than it is worth.
std::vector<Span> cutEdge(double lo, double hi, double lengthPx, double uv0, double duv, int texels,
                          double piecePx) {
    constexpr double kMostPieces = 1024;
    // Just past the texel edge, so that rounding never lands on the texel before it.
    constexpr double kPastEdge = 1.0 / 1024;
    const double texelsPerUnit = std::fabs(duv) * texels;
    auto texelAt = [&](double s) { return (uv0 + s * duv) * texels; };
    auto paramOf = [&](double texel) { return (texel / texels - uv0) / duv; };
    std::vector<Span> spans;

    if (texelsPerUnit > 0 && lengthPx / texelsPerUnit <= piecePx) {
        const double step = std::floor(piecePx * texelsPerUnit / lengthPx);  // texels per piece
        const auto [first, last] = std::minmax({texelAt(lo), texelAt(hi)});
        const auto [edgeFirst, edgeLast] = std::minmax({texelAt(0), texelAt(1)});
        const double from = std::max(edgeFirst, std::floor(first / step) * step);
        const double to = std::min(edgeLast, std::ceil(last / step) * step);
        if ((to - from) / step > kMostPieces) return {};
        for (double a = from; a < to;) {
            const double b = std::min(to, (std::floor(a / step) + 1) * step);
            spans.push_back({paramOf(a), paramOf(b), (a + kPastEdge) / texels, (b + kPastEdge) / texels});
            a = b;
        }
        return spans;
    }

    const double step = piecePx / lengthPx;
    if ((hi - lo) / step > kMostPieces) return {};
    std::vector<double> cuts;
    for (double at = lo; at < hi; at += step) cuts.push_back(at);
    if (texelsPerUnit > 0) {
        const auto [first, last] = std::minmax({texelAt(lo), texelAt(hi)});
        for (double texel = std::floor(first) + 1; texel < last; ++texel) cuts.push_back(paramOf(texel));
    }
    cuts.push_back(hi);
    std::sort(cuts.begin(), cuts.end());
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        const double from = cuts[i], to = cuts[i + 1];
        if (to <= from) continue;
        if (texelsPerUnit == 0) {
            spans.push_back({from, to, uv0, uv0});
        } else {
            const double centre = (std::floor(texelAt((from + to) / 2)) + 0.5) / texels;
            spans.push_back({from, to, centre, centre});
        }
    }
    return spans;
}

using Quad = std::array<Corner, 4>;

// The quad's part on the output in pieces SDL's software rasterizer draws right; the
// quad alone when it needs no cutting or cannot be cut (it is not a parallelogram with
// its texture along its edges). Quads are flat images of rectangles, so pieces show
// their texture where the whole quad would.
void cutForSoftware(const Quad& q, int texWidth, int texHeight, float width, float height, std::vector<Quad>& pieces) {
    pieces.clear();
    const int texels = std::max({texWidth, texHeight, 1});
    const auto [left, right] = std::minmax({q[0].x, q[1].x, q[2].x, q[3].x});
    const auto [top, bottom] = std::minmax({q[0].y, q[1].y, q[2].y, q[3].y});
    if (double(right - left) * double(bottom - top) * texels <= kSoftwareTriangleBound) {
        pieces.push_back(q);
        return;
    }

    // Corner 0 plus s times edge S plus t times edge T.
    const double sx = q[1].x - q[0].x, sy = q[1].y - q[0].y, tx = q[3].x - q[0].x, ty = q[3].y - q[0].y;
    const double det = sx * ty - sy * tx;
    const double skew = std::fabs(q[0].x + sx + tx - q[2].x) + std::fabs(q[0].y + sy + ty - q[2].y);
    const double su = q[1].u - q[0].u, sv = q[1].v - q[0].v, tu = q[3].u - q[0].u, tv = q[3].v - q[0].v;
    const bool uAlongS = sv == 0 && tu == 0, uAlongT = su == 0 && tv == 0;
    if (det == 0 || skew > 1 || (!uAlongS && !uAlongT)) {
        pieces.push_back(q);
        return;
    }

    // The edge parameters of the output's corners bound the part that shows.
    double sLo = 1, sHi = 0, tLo = 1, tHi = 0;
    for (auto [ox, oy] : {std::pair{0.0, 0.0}, {double(width), 0.0}, {0.0, double(height)},
                          {double(width), double(height)}}) {
        const double dx = ox - q[0].x, dy = oy - q[0].y;
        const double s = (dx * ty - dy * tx) / det, t = (sx * dy - sy * dx) / det;
        sLo = std::min(sLo, s), sHi = std::max(sHi, s), tLo = std::min(tLo, t), tHi = std::max(tHi, t);
    }
    sLo = std::max(sLo, 0.0), sHi = std::min(sHi, 1.0), tLo = std::max(tLo, 0.0), tHi = std::min(tHi, 1.0);
    if (sLo >= sHi || tLo >= tHi) return;

    // Pieces at most this wide each way have a pixel box within the bound at any angle.
    const double piecePx = std::sqrt(kSoftwareTriangleBound / (2.0 * texels));
    const std::vector<Span> alongS = cutEdge(sLo, sHi, std::hypot(sx, sy), uAlongS ? q[0].u : q[0].v,
                                             uAlongS ? su : sv, uAlongS ? texWidth : texHeight, piecePx);
    const std::vector<Span> alongT = cutEdge(tLo, tHi, std::hypot(tx, ty), uAlongS ? q[0].v : q[0].u,
                                             uAlongS ? tv : tu, uAlongS ? texHeight : texWidth, piecePx);
    if (alongS.empty() || alongT.empty()) {
        pieces.push_back(q);
        return;
    }

    auto corner = [&](double s, double t, double uvS, double uvT) {
        const double u = uAlongS ? uvS : uvT, v = uAlongS ? uvT : uvS;
        return Corner{float(q[0].x + s * sx + t * tx), float(q[0].y + s * sy + t * ty), float(u), float(v)};
    };
    for (const Span& a : alongS)
        for (const Span& b : alongT)
            pieces.push_back({corner(a.from, b.from, a.uvFrom, b.uvFrom), corner(a.to, b.from, a.uvTo, b.uvFrom),
                              corner(a.to, b.to, a.uvTo, b.uvTo), corner(a.from, b.to, a.uvFrom, b.uvTo)});
}

// Consecutive quads with the same texture and clip go to SDL in one call.
struct Batch {
    SDL_Texture* texture = nullptr;
    std::optional<PixelRect> clip;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;

    bool accepts(SDL_Texture* t, const std::optional<PixelRect>& c) const {
        return vertices.empty() || (t == texture && c == clip);
    }

    void add(const Quad& quad, SDL_Color color) {
        const int first = addCorners(quad, color);
        for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(first + i);
    }

    // The pieces of one quad. SDL draws two triangles in a row that make a rectangle
    // as one scaled copy, which leaves seams between pieces; so a cut quad gives all
    // its first triangles, then all its second ones.
    void add(const std::vector<Quad>& pieces, SDL_Color color) {
        if (pieces.size() == 1) {
            add(pieces[0], color);
            return;
        }
        const int first = static_cast<int>(vertices.size());
        for (const Quad& quad : pieces) addCorners(quad, color);
        for (const auto& triangle : {std::array{0, 1, 2}, std::array{0, 2, 3}})
            for (int piece = 0; piece < static_cast<int>(pieces.size()); ++piece)
                for (int i : triangle) indices.push_back(first + 4 * piece + i);
    }

    // SDL refuses a whole call for one texture coordinate outside 0..1, so they are
    // held inside (a shade over from rounding must not take its batch with it).
    int addCorners(const Quad& quad, SDL_Color color) {
        const int first = static_cast<int>(vertices.size());
        for (const Corner& c : quad)
            vertices.push_back(SDL_Vertex{{c.x, c.y}, color, {unitRange(c.u), unitRange(c.v)}});
        return first;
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
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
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
    const auto width = static_cast<float>(outputWidth), height = static_cast<float>(outputHeight);

    Batch batch;
    batch.vertices.reserve(list.quads().size() * 4);
    batch.indices.reserve(list.quads().size() * 6);
    std::vector<Quad> pieces;
    for (const DrawQuad& quad : list.quads()) {
        if (emptyClip(quad.clip)) continue;
        Quad corners;
        bool finite = true;
        for (std::size_t i = 0; i < 4; ++i) {
            corners[i] = {quad.corners[i].x, height - quad.corners[i].y, quad.uvs[i].x, quad.uvs[i].y};
            finite = finite && std::isfinite(corners[i].x) && std::isfinite(corners[i].y);
        }
        // A pose gone wrong shows nothing rather than reaching SDL's integer maths.
        if (!finite) continue;
        SDL_Texture* texture = nullptr;
        if (quad.texture) {
            texture = textureFor(quad.texture);
            // An image that cannot be shown leaves its place empty.
            if (!texture) continue;
        }
        if (!batch.accepts(texture, quad.clip)) flush(renderer_, outputHeight, batch);
        batch.texture = texture;
        batch.clip = quad.clip;
        const SDL_Color color = sdlColor(quad.color);
        if (!software_) {
            batch.add(corners, color);
            continue;
        }
        const int texWidth = quad.texture ? quad.texture->width : 0, texHeight = quad.texture ? quad.texture->height : 0;
        cutForSoftware(corners, texWidth, texHeight, width, height, pieces);
        batch.add(pieces, color);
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
