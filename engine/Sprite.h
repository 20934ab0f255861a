#pragma once
#include "engine/Vec.h"

#include <memory>
#include <string>

namespace eng {

// Pixels of a decoded image; shared by every sprite cut from it. Headless runs
// keep only the size (no pixels are decoded).
struct Texture {
    std::string path;
    int width = 0;
    int height = 0;
    std::shared_ptr<const void> pixels;  // RGBA8 rows, top row first; empty when not decoded
};

// A rectangle of a texture with a pivot, measured in world units through pixelsPerUnit.
struct Sprite {
    std::string name;
    std::shared_ptr<const Texture> texture;
    // Rectangle in texture pixels, origin at the bottom left of the texture.
    float x = 0, y = 0, width = 0, height = 0;
    // Pivot as a fraction of the rectangle (0.5, 0.5 = centre; 0.5, 0 = bottom centre).
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;

    // Size in world units at scale 1.
    Vec2 size() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }
    // The rectangle's corners in world units at scale 1, relative to the pivot.
    Vec2 localMin() const { return {-pivot.x * size().x, -pivot.y * size().y}; }
    Vec2 localMax() const { return {(1 - pivot.x) * size().x, (1 - pivot.y) * size().y}; }
};

} // namespace eng
