#pragma once
#include "engine/Color.h"
#include "engine/Sprite.h"
#include "engine/Vec.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace eng {

// A rectangle of whole screen pixels, origin at the bottom left.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// One textured (or plain coloured) quad in screen pixels, bottom-left origin.
struct DrawQuad {
    std::shared_ptr<const Texture> texture;     // none: a solid quad in `color`
    std::array<Vec2, 4> corners{};               // bottom-left, bottom-right, top-right, top-left
    std::array<Vec2, 4> uvs{Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}, Vec2{0, 0}};  // texture space, v down
    Color color = Color::white();
    std::optional<PixelRect> clip;
};

// What one frame draws, in order (later quads on top). Built by the world and UI
// passes, consumed by whichever renderer is present (window, offscreen shot).
class DrawList {
public:
    void add(DrawQuad quad) { quads_.push_back(std::move(quad)); }
    const std::vector<DrawQuad>& quads() const { return quads_; }
    void clear() { quads_.clear(); }

private:
    std::vector<DrawQuad> quads_;
};

} // namespace eng
