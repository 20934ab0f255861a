#pragma once
#include "engine/Vec.h"

#include <functional>
#include <vector>

// Shapes as signed distances (negative inside) in drawing units, y up, with the box
// that holds them, so painting only visits pixels near the shape.
namespace demo {

using eng::Vec2;

struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

struct Shape {
    std::function<float(Vec2)> distance;
    Box box;
};

Shape circle(Vec2 centre, float radius);
Shape ellipse(Vec2 centre, float rx, float ry);
// An axis-aligned box of half size `half` with corners rounded by `radius`.
Shape roundBox(Vec2 centre, Vec2 half, float radius);
// A stroke from `a` to `b` with round ends.
Shape capsule(Vec2 a, Vec2 b, float radius);
// A stroke whose round ends have different radii (a limb that tapers).
Shape taper(Vec2 a, Vec2 b, float ra, float rb);
// Any simple polygon, corners in either winding.
Shape polygon(std::vector<Vec2> corners);
// A polyline drawn with round joins.
Shape stroke(const std::vector<Vec2>& points, float radius);
// Points along an arc, angles in degrees counter-clockwise from +x.
std::vector<Vec2> arcPoints(Vec2 centre, float rx, float ry, float fromDegrees, float toDegrees, int steps = 24);

// `p` turned about `pivot` by `degrees` counter-clockwise.
Vec2 turned(Vec2 p, Vec2 pivot, float degrees);

// The plane above or below the line y = `y` (cut to a box far larger than any drawing).
Shape above(float y);
Shape below(float y);

// Wider by `amount` on every side (an outline's shape), or narrower when negative.
Shape grow(Shape s, float amount);
Shape unite(Shape a, Shape b);
Shape intersect(Shape a, Shape b);
Shape subtract(Shape a, Shape b);
Shape moved(Shape s, Vec2 offset);
Shape rotated(Shape s, Vec2 pivot, float degrees);

} // namespace demo
