#pragma once
#include "engine/Sprite.h"
#include "engine/UiRect.h"
#include "engine/Vec.h"

#include <array>

namespace eng {

// The part of a sprite's texture it covers, in 0..1 from the texture's bottom-left
// corner; the whole texture when the texture has no size.
UiRect spriteArea(const Sprite& sprite);

// DrawQuad texture coordinates (v down, corners bottom-left, bottom-right,
// top-right, top-left) of an area given in 0..1 from the bottom-left corner.
std::array<Vec2, 4> areaUvs(const UiRect& area);

} // namespace eng
