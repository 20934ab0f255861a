#pragma once
#include "tools/demo/ArtColor.h"
#include "tools/demo/ArtShape.h"

#include "engine/Sprite.h"

#include <functional>
#include <vector>

namespace demo {

// The colour of a fill at a point of the drawing.
using Fill = std::function<Rgba(Vec2)>;
Fill solid(Rgba c);
// From `top` at y = `yTop` to `bottom` at y = `yBottom`, held beyond them.
Fill vertical(Rgba top, Rgba bottom, float yTop, float yBottom);
// From `inner` at the centre to `outer` at `radius` and beyond.
Fill radial(Rgba inner, Rgba outer, Vec2 centre, float radius);

// An image painted shape over shape with antialiased edges. Drawing units are y up with
// their origin at pixel `origin` (from the top-left corner), `scale` pixels to a unit.
class ArtCanvas {
public:
    ArtCanvas(int width, int height, float scale, Vec2 origin);

    int width() const { return width_; }
    int height() const { return height_; }
    Vec2 origin() const { return origin_; }

    // Covers the shape; `feather` (units) softens its edge beyond the pixel's own width.
    void paint(const Shape& shape, const Fill& fill, float opacity = 1, float feather = 0);
    void paint(const Shape& shape, Rgba colour, float opacity = 1, float feather = 0) {
        paint(shape, solid(colour), opacity, feather);
    }
    // A dark rim `width` units wide around the shape, then the shape: the cartoon look.
    void outlined(const Shape& shape, const Fill& fill, Rgba outline, float width);
    void outlined(const Shape& shape, Rgba fill, Rgba outline, float width) {
        outlined(shape, solid(fill), outline, width);
    }
    // Puts `other` with its top-left corner at pixel (x, y), replacing what is there.
    void place(const ArtCanvas& other, int x, int y);

    // Straight RGBA8 pixels, top row first.
    eng::Texture texture(std::string path) const;

private:
    int width_, height_;
    float scale_;
    Vec2 origin_;
    // Premultiplied colour, four floats a pixel.
    std::vector<float> pixels_;
};

} // namespace demo
