/*
 * Turns short words and numbers into one united shape made of round strokes. glyph() describes a
 * letter by the centre lines of its strokes, and lettering() shifts those lines to a moving pen
 * position, thickens them and merges the results. Letter tables therefore don't depend on
 * thickness; the pen's advance accounts for it.
 */
#include "tools/demo/ArtLettering.h"

#include <optional>
#include <utility>
#include <vector>

namespace demo {
namespace {

using Line = std::vector<Vec2>;

// The width runs between stroke centres without their thickness, which is why the single upright
// of an i has width 0.
struct Glyph {
    float width;
    std::vector<Line> lines;
    std::vector<Vec2> dots;  // filled circles, as the dot of an i
};

// A straight segment links the last point of the first line to the first point of the second,
// unless they coincide.
Line join(Line a, const Line& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Degrees run anticlockwise from the right; an end below the start runs clockwise, as 90 to -90
// does for the bowls of B.
Line arc(Vec2 c, float rx, float ry, float from, float to) { return arcPoints(c, rx, ry, from, to); }

std::optional<Glyph> glyph(char c) {
    switch (c) {
    // The upper arc ends at 270 degrees in (3, 5), exactly where the lower one starts at 90, so
    // the two join smoothly.
    case 'S': return Glyph{6, {join(arc({3, 7.5f}, 3, 2.5f, 20, 270), arc({3, 2.5f}, 3, 2.5f, 90, -160))}, {}};
    case 'G': return Glyph{7, {join(arc({3.5f, 5}, 3.5f, 5, 40, 360), {{4, 5}})}, {}};
    case 'B':
        return Glyph{6,
                     {join(join({{0, 0}, {0, 10}, {3, 10}}, arc({3, 7.6f}, 2.6f, 2.4f, 90, -90)), {{0, 5.2f}}),
                      join(join({{0, 5.2f}, {3.2f, 5.2f}}, arc({3.2f, 2.6f}, 2.8f, 2.6f, 90, -90)), {{0, 0}})},
                     {}};
    case 'i': return Glyph{0, {{{0, 0}, {0, 6}}}, {{0, 8.6f}}};
    case 'c': return Glyph{5.4f, {arc({3, 3}, 3, 3, 45, 315)}, {}};
    case 'k': return Glyph{4, {{{0, 0}, {0, 10}}, {{3.8f, 6}, {0, 2.4f}}, {{1.3f, 3.3f}, {4, 0}}}, {}};
    case 'o': return Glyph{6, {arc({3, 3}, 3, 3, 0, 360)}, {}};
    case 'd': return Glyph{6, {arc({3, 3}, 3, 3, 0, 360), {{6, 0}, {6, 10}}}, {}};
    case 'a': return Glyph{6, {arc({3, 3}, 3, 3, 0, 360), {{6, 0}, {6, 6}}}, {}};
    case 'h': return Glyph{5.4f, {{{0, 0}, {0, 10}}, join(arc({2.7f, 3.4f}, 2.7f, 2.6f, 180, 0), {{5.4f, 0}})}, {}};
    case 't': return Glyph{4, {join({{1.4f, 9}}, arc({3, 1.6f}, 1.6f, 1.6f, 180, 290)), {{0, 6}, {3.8f, 6}}}, {}};
    case 'x': return Glyph{5, {{{0, 0}, {5, 6}}, {{0, 6}, {5, 0}}}, {}};
    case '0': return Glyph{6, {arc({3, 5}, 3, 5, 0, 360)}, {}};
    case '1': return Glyph{4.4f, {{{0.6f, 7.8f}, {2.6f, 10}, {2.6f, 0}}, {{0.4f, 0}, {4.4f, 0}}}, {}};
    case '2': return Glyph{6, {join(arc({3, 7}, 3, 3, 160, -35), {{0, 0}, {6, 0}})}, {}};
    case '3': return Glyph{6, {join(arc({3, 7.5f}, 3, 2.5f, 150, -90), arc({3, 2.6f}, 3.1f, 2.6f, 90, -150))}, {}};
    case '4': return Glyph{6.2f, {{{4.5f, 0}, {4.5f, 10}, {0, 3}, {6.2f, 3}}}, {}};
    case '5': return Glyph{6, {join({{5.6f, 10}, {0.8f, 10}, {0.6f, 5.6f}}, arc({3, 3.2f}, 3, 3.2f, 130, -140))}, {}};
    case '6': return Glyph{6, {arc({3, 3}, 3, 3, 0, 360), arc({5, 3.5f}, 5, 6.5f, 180, 100)}, {}};
    case '7': return Glyph{6, {{{0, 10}, {6, 10}, {2, 0}}}, {}};
    case '8': return Glyph{6, {arc({3, 7.6f}, 2.6f, 2.4f, 0, 360), arc({3, 2.7f}, 3, 2.7f, 0, 360)}, {}};
    case '9': return Glyph{6, {arc({3, 7}, 3, 3, 0, 360), arc({1, 6.5f}, 5, 6.5f, 0, -80)}, {}};
    // No glyph at all, which lettering() treats as a gap.
    default: return std::nullopt;
    }
}

// The clear gap between the edges of neighbouring strokes, on top of the thickness.
constexpr float kSpacing = 1.6f;
constexpr float kSpace = 4;

} // namespace

Lettering lettering(std::string_view text, float thickness) {
    const float r = thickness / 2;
    // Empty until the first stroke, as there is no shape yet to unite with.
    std::optional<Shape> shape;
    float x = r;  // pen position: the left edge of the next letter's strokes, plus r
    float right = 0;
    auto add = [&](Shape s) { shape = shape ? unite(std::move(*shape), std::move(s)) : std::move(s); };
    for (const char c : text) {
        const std::optional<Glyph> g = glyph(c);
        if (!g) {
            // The gap moves the pen but not the right edge, so trailing spaces add nothing to the
            // width, while leading ones do.
            x += kSpace;
            continue;
        }
        for (const Line& line : g->lines) {
            Line placed;
            for (const Vec2 p : line) placed.push_back({p.x + x, p.y});
            add(stroke(placed, r));
        }
        for (const Vec2 d : g->dots) add(circle({d.x + x, d.y}, r * 1.25f));
        right = x + g->width + r;
        // With thickness 2, "x0" starts at pen 1 and the x ends at 7. The pen moves to 1 + 5 + 2 +
        // 1.6 = 9.6, so the 0 begins at 8.6, and the total width is 16.6.
        x += g->width + thickness + kSpacing;
    }
    // Text without a known character gives a circle of radius 0 and width 0, so callers still get
    // a shape.
    if (!shape) return {circle({0, 0}, 0), 0};
    return {std::move(*shape), right};
}

} // namespace demo
