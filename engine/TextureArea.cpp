/*
 * Turns a sprite's pixel rectangle into fractions of its texture, and such an area into the corner
 * coordinates of a quad.
 */
#include "engine/TextureArea.h"

namespace eng {

UiRect spriteArea(const Sprite& sprite) {
    const Texture* t = sprite.texture.get();
    if (!t || t->width <= 0 || t->height <= 0) return {0, 0, 1, 1};
    const float w = static_cast<float>(t->width), h = static_cast<float>(t->height);
    return {sprite.x / w, sprite.y / h, sprite.width / w, sprite.height / h};
}

std::array<Vec2, 4> areaUvs(const UiRect& area) {
    const float u0 = area.x, u1 = area.x + area.width;
    // v runs downwards while the area's y runs upwards: y 0.25 with height 0.5 gives bottom 0.75
    // and top 0.25.
    const float bottom = 1 - area.y, top = 1 - (area.y + area.height);
    return {Vec2{u0, bottom}, Vec2{u1, bottom}, Vec2{u1, top}, Vec2{u0, top}};
}

} // namespace eng
