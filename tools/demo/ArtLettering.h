#pragma once
#include "tools/demo/ArtShape.h"

#include <string_view>

namespace demo {

// Words drawn as round strokes on a grid where capitals are 10 units tall.
struct Lettering {
    Shape shape;
    float width = 0;  // from the first stroke's left edge to the last one's right edge
};

// The text's strokes `thickness` units wide, starting at x = 0 on the baseline y = 0.
// Knows the letters of the rating words, the digits and "x"; others leave a space.
Lettering lettering(std::string_view text, float thickness);

} // namespace demo
