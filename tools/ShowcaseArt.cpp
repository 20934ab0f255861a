// Paints the showcase scene's sprite: a round orange badge with a white star,
// 128 pixels square, antialiased by supersampling. Usage: showcase_art ASSETS_DIR
// (writes ASSETS_DIR/showcase/badge.png).
#include "engine/ImageCodec.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <numbers>

namespace {

constexpr int kSize = 128;
constexpr float kUnit = kSize / 64.0f;  // the shapes are drawn on a 64-pixel grid
constexpr int kSamples = 4;             // per axis, per pixel

struct Rgba {
    float r, g, b, a;
};

Rgba over(Rgba top, Rgba below) {
    const float a = top.a + below.a * (1 - top.a);
    if (a <= 0) return {0, 0, 0, 0};
    auto mix = [&](float t, float b) { return (t * top.a + b * below.a * (1 - top.a)) / a; };
    return {mix(top.r, below.r), mix(top.g, below.g), mix(top.b, below.b), a};
}

// Inside a five-pointed star of outer radius `outer` around the origin, point up.
bool inStar(float x, float y, float outer) {
    const float inner = outer * 0.42f;
    const float angle = std::atan2(y, x) - std::numbers::pi_v<float> / 2;
    const float sector = 2 * std::numbers::pi_v<float> / 5;
    float a = std::fmod(angle + 100 * sector, sector) - sector / 2;  // -sector/2 .. sector/2, 0 at a point
    a = std::fabs(a);
    // The edge runs from the point (outer, angle 0) to the notch (inner, sector / 2).
    const float px = outer, py = 0;
    const float nx = inner * std::cos(sector / 2), ny = inner * std::sin(sector / 2);
    const float r = std::hypot(x, y);
    const float sx = r * std::cos(a), sy = r * std::sin(a);
    // Which side of the edge the sample lies on.
    return (nx - px) * (sy - py) - (ny - py) * (sx - px) >= 0;
}

Rgba sample(float x, float y) {
    const float cx = kSize / 2.0f, cy = kSize / 2.0f;
    const float dx = (x - cx) / kUnit, dy = (y - cy) / kUnit, r = std::hypot(dx, dy);
    Rgba c{0, 0, 0, 0};
    if (r <= 30) c = {0.24f, 0.12f, 0.04f, 1};  // outline
    if (r <= 27) {
        const float t = std::clamp(y / kSize, 0.0f, 1.0f);  // 0 at the top row
        c = {1.0f, 0.78f - 0.35f * t, 0.24f - 0.12f * t, 1};
    }
    if (std::hypot(dx + 9, (dy + 11) * 1.6f) <= 9) c = over({1, 1, 1, 0.35f}, c);  // shine
    if (inStar(dx, -dy, 17)) c = over({1, 1, 1, 0.95f}, c);
    return c;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: showcase_art ASSETS_DIR\n", stderr);
        return 2;
    }
    std::shared_ptr<std::uint8_t[]> pixels(new std::uint8_t[kSize * kSize * 4]);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            Rgba sum{0, 0, 0, 0};
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    const Rgba s = sample(x + (sx + 0.5f) / kSamples, y + (sy + 0.5f) / kSamples);
                    // Colours weighted by coverage, so edges do not darken.
                    sum = {sum.r + s.r * s.a, sum.g + s.g * s.a, sum.b + s.b * s.a, sum.a + s.a};
                }
            std::uint8_t* p = pixels.get() + (y * kSize + x) * 4;
            const float n = kSamples * kSamples;
            auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
            p[0] = byte(sum.a > 0 ? sum.r / sum.a : 0);
            p[1] = byte(sum.a > 0 ? sum.g / sum.a : 0);
            p[2] = byte(sum.a > 0 ? sum.b / sum.a : 0);
            p[3] = byte(sum.a / n);
        }
    eng::Texture badge;
    badge.path = "badge";
    badge.width = badge.height = kSize;
    badge.pixels = pixels;
    const std::filesystem::path file = std::filesystem::path(argv[1]) / "showcase" / "badge.png";
    if (!eng::ImageCodec::writePng(badge, file)) return 1;
    std::printf("%s\n", file.string().c_str());
    return 0;
}
