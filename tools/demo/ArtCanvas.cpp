/*
 * Rasterises shapes given by signed distance into a float canvas and turns the result into 8-bit
 * pixels. paint asks the shape for its distance and the fill for its colour at pixel centres, then
 * blends over what is there, so later calls cover earlier ones. Colour stays multiplied by alpha
 * until texture divides it out, which lets paint blend and place copy without any division.
 */
#include "tools/demo/ArtCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

namespace demo {

Fill solid(Rgba c) {
    return [c](Vec2) { return c; };
}

Fill vertical(Rgba top, Rgba bottom, float yTop, float yBottom) {
    return [=](Vec2 p) {
        const float span = yTop - yBottom;
        // Going from 10 to 0, y = 7.5 gives 0.25. Equal ends, which would divide by zero, give
        // `top`.
        const float t = span == 0 ? 0 : std::clamp((yTop - p.y) / span, 0.0f, 1.0f);
        return mix(top, bottom, t);
    };
}

Fill radial(Rgba inner, Rgba outer, Vec2 centre, float radius) {
    return [=](Vec2 p) {
        const float t = std::clamp(std::hypot(p.x - centre.x, p.y - centre.y) / radius, 0.0f, 1.0f);
        return mix(inner, outer, t);
    };
}

ArtCanvas::ArtCanvas(int width, int height, float scale, Vec2 origin)
    : width_(width), height_(height), scale_(scale), origin_(origin),
      pixels_(static_cast<std::size_t>(width) * height * 4, 0.0f) {}

void ArtCanvas::paint(const Shape& shape, const Fill& fill, float opacity, float feather) {
    // The edge band is at least one pixel wide so every edge is antialiased.
    const float band = std::max(1.0f / scale_, feather);
    // Visits only pixels around the shape's box, widened by the band and clipped to the canvas.
    // Rows run downwards while y runs up, so the box's top edge sets the first row.
    const int x0 = std::max(0, static_cast<int>(std::floor(origin_.x + (shape.box.x0 - band) * scale_)));
    const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(origin_.x + (shape.box.x1 + band) * scale_)));
    const int y0 = std::max(0, static_cast<int>(std::floor(origin_.y - (shape.box.y1 + band) * scale_)));
    const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(origin_.y - (shape.box.y0 - band) * scale_)));
    for (int py = y0; py <= y1; ++py)
        for (int px = x0; px <= x1; ++px) {
            const Vec2 p{(px + 0.5f - origin_.x) / scale_, (origin_.y - py - 0.5f) / scale_};
            // Half covered on the edge itself, full from half a band inside, nothing from half a
            // band outside.
            const float coverage = std::clamp(0.5f - shape.distance(p) / band, 0.0f, 1.0f);
            if (coverage <= 0) continue;
            const Rgba c = fill(p);
            const float a = c.a * coverage * opacity;
            float* d = &pixels_[(static_cast<std::size_t>(py) * width_ + px) * 4];
            d[0] = c.r * a + d[0] * (1 - a);
            d[1] = c.g * a + d[1] * (1 - a);
            d[2] = c.b * a + d[2] * (1 - a);
            d[3] = a + d[3] * (1 - a);
        }
}

void ArtCanvas::outlined(const Shape& shape, const Fill& fill, Rgba outline, float width) {
    // The rim goes first; an opaque shape then hides all of it but the outer `width`.
    paint(grow(shape, width), outline);
    paint(shape, fill);
}

void ArtCanvas::place(const ArtCanvas& other, int x, int y) {
    for (int row = 0; row < other.height_; ++row) {
        if (y + row < 0 || y + row >= height_) continue;
        for (int col = 0; col < other.width_; ++col) {
            if (x + col < 0 || x + col >= width_) continue;
            const float* s = &other.pixels_[(static_cast<std::size_t>(row) * other.width_ + col) * 4];
            std::copy(s, s + 4, &pixels_[(static_cast<std::size_t>(y + row) * width_ + x + col) * 4]);
        }
    }
}

eng::Texture ArtCanvas::texture(std::string path) const {
    std::shared_ptr<std::uint8_t[]> bytes(new std::uint8_t[pixels_.size()]);
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        const float a = pixels_[i + 3];
        // Undoes the premultiplying: white at half opacity over nothing is stored as 0.5 in all
        // four channels and comes out as 255 with alpha 128. Zero alpha cannot be divided by, so
        // it gives black.
        for (int k = 0; k < 3; ++k) bytes[i + k] = byte(a > 0 ? pixels_[i + k] / a : 0);
        bytes[i + 3] = byte(a);
    }
    eng::Texture t;
    t.path = std::move(path);
    t.width = width_;
    t.height = height_;
    t.pixels = bytes;
    return t;
}

} // namespace demo
