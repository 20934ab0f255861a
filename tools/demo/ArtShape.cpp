/*
 * Builds drawings out of distance functions: primitives such as circle and polygon return a
 * closure with its bounding box, and the operators wrap one or two of those closures in another.
 * Nothing is evaluated until a caller samples the finished shape at a point, which then runs down
 * through the whole chain. Operators take shapes by value and move the closures along, so a caller
 * who needs a shape again passes a copy. Each box has to keep covering its shape, since painting
 * relies on it to choose pixels.
 */
#include "tools/demo/ArtShape.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace demo {
namespace {

float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
float length(Vec2 a) { return std::sqrt(dot(a, a)); }

Box around(Vec2 centre, float rx, float ry) { return {centre.x - rx, centre.y - ry, centre.x + rx, centre.y + ry}; }

Box join(Box a, Box b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

Vec2 turn(Vec2 p, Vec2 pivot, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    const Vec2 d = p - pivot;
    return {pivot.x + d.x * c - d.y * s, pivot.y + d.x * s + d.y * c};
}

constexpr float kRadians = std::numbers::pi_v<float> / 180;

} // namespace

Shape circle(Vec2 centre, float radius) {
    return {[=](Vec2 p) { return length(p - centre) - radius; }, around(centre, radius, radius)};
}

Shape ellipse(Vec2 centre, float rx, float ry) {
    // A close estimate of the distance, exact on the curve, so edges antialias evenly.
    return {[=](Vec2 p) {
                const Vec2 q = p - centre;
                const float k0 = length({q.x / rx, q.y / ry});
                const float k1 = length({q.x / (rx * rx), q.y / (ry * ry)});
                // At the centre both lengths are zero and the quotient below would be 0 / 0; the
                // shorter radius is the true depth there.
                if (k1 <= 0) return -std::min(rx, ry);
                // With radii 2 and 1, the point (4, 0) gives k0 = 2 and k1 = 1, so 2 * 1 / 1 = 2,
                // the exact gap along that axis.
                return k0 * (k0 - 1) / k1;
            },
            around(centre, rx, ry)};
}

Shape roundBox(Vec2 centre, Vec2 half, float radius) {
    // A radius beyond the shorter half side would turn the inner box inside out, so it is capped
    // and the ends become semicircles.
    radius = std::min({radius, half.x, half.y});
    return {[=](Vec2 p) {
                const float qx = std::fabs(p.x - centre.x) - half.x + radius;
                const float qy = std::fabs(p.y - centre.y) - half.y + radius;
                // Measures to the box shrunk by the radius, then takes the radius off. The first
                // term acts outside it, the second inside: for half size (3, 1) and radius 0.5, a
                // point 4 to the right gives 1.5 + 0 - 0.5 = 1, and the centre gives 0 - 0.5 - 0.5
                // = -1.
                return length({std::max(qx, 0.0f), std::max(qy, 0.0f)}) + std::min(std::max(qx, qy), 0.0f) - radius;
            },
            around(centre, half.x, half.y)};
}

Shape capsule(Vec2 a, Vec2 b, float radius) { return taper(a, b, radius, radius); }

Shape taper(Vec2 a, Vec2 b, float ra, float rb) {
    const Box box = join(around(a, ra, ra), around(b, rb, rb));
    const float h = length(b - a);
    // One end circle holds the other, so the larger is the whole shape. This also covers a == b,
    // and keeps the division by h and the square root below valid.
    if (h <= std::fabs(ra - rb)) return ra >= rb ? circle(a, ra) : circle(b, rb);
    const Vec2 axis = (b - a) * (1 / h);
    return {[=](Vec2 p) {
                // In the stroke's frame: along the axis (y) and across it (x).
                const Vec2 d = p - a;
                const Vec2 q{std::fabs(d.x * axis.y - d.y * axis.x), dot(d, axis)};
                const float s = (ra - rb) / h, c = std::sqrt(1 - s * s);
                // k tells which part is nearest: below 0 the cap at a, beyond c * h the cap at b,
                // and between them the straight side. With equal radii s is 0 and k is simply the
                // distance along the axis.
                const float k = dot(q, {-s, c});
                if (k < 0) return length(q) - ra;
                if (k > c * h) return length(q - Vec2{0, h}) - rb;
                return dot(q, {c, s}) - ra;
            },
            box};
}

// Needs at least one corner; the last one joins back to the first.
Shape polygon(std::vector<Vec2> corners) {
    Box box{corners.front().x, corners.front().y, corners.front().x, corners.front().y};
    for (const Vec2 c : corners) box = join(box, {c.x, c.y, c.x, c.y});
    return {[corners = std::move(corners)](Vec2 p) {
                float nearest = dot(p - corners[0], p - corners[0]);
                bool inside = false;
                for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
                    const Vec2 e = corners[j] - corners[i], w = p - corners[i];
                    // The foot of the perpendicular, clamped to the edge's ends so that corners
                    // count as well.
                    const Vec2 b = w - e * std::clamp(dot(w, e) / dot(e, e), 0.0f, 1.0f);
                    nearest = std::min(nearest, dot(b, b));
                    // Each edge crossing p's height to its right flips `inside`, whichever way the
                    // corners wind. One end of the height test is inclusive and the other is not,
                    // so a line passing through a shared corner counts it once.
                    const bool up = p.y >= corners[i].y, down = p.y < corners[j].y, left = e.x * w.y > e.y * w.x;
                    if ((up && down && left) || (!up && !down && !left)) inside = !inside;
                }
                return (inside ? -1.0f : 1.0f) * std::sqrt(nearest);
            },
            box};
}

// Needs at least one point; a single point gives a dot. Neighbouring capsules share an end circle,
// which rounds the joins.
Shape stroke(const std::vector<Vec2>& points, float radius) {
    Shape s = circle(points.front(), radius);
    for (std::size_t i = 1; i < points.size(); ++i) s = unite(std::move(s), capsule(points[i - 1], points[i], radius));
    return s;
}

std::vector<Vec2> arcPoints(Vec2 centre, float rx, float ry, float fromDegrees, float toDegrees, int steps) {
    std::vector<Vec2> points;
    // Both ends are included, so 4 steps from 0 to 90 degrees give five points, 22.5 apart.
    // `steps` must be at least 1.
    for (int i = 0; i <= steps; ++i) {
        const float a = (fromDegrees + (toDegrees - fromDegrees) * static_cast<float>(i) / steps) * kRadians;
        points.push_back({centre.x + rx * std::cos(a), centre.y + ry * std::sin(a)});
    }
    return points;
}

Shape above(float y) { return roundBox({0, y + 1000}, {2000, 1000}, 0); }
Shape below(float y) { return roundBox({0, y - 1000}, {2000, 1000}, 0); }

Vec2 turned(Vec2 p, Vec2 pivot, float degrees) { return turn(p, pivot, degrees * kRadians); }

Shape grow(Shape s, float amount) {
    const Box b = s.box;
    // Shrinking leaves the box as it was, which still holds the narrower shape.
    const float m = std::max(amount, 0.0f);
    return {[d = std::move(s.distance), amount](Vec2 p) { return d(p) - amount; },
            {b.x0 - m, b.y0 - m, b.x1 + m, b.y1 + m}};
}

Shape unite(Shape a, Shape b) {
    const Box box = join(a.box, b.box);
    return {[da = std::move(a.distance), db = std::move(b.distance)](Vec2 p) { return std::min(da(p), db(p)); }, box};
}

Shape intersect(Shape a, Shape b) {
    const Box box{std::max(a.box.x0, b.box.x0), std::max(a.box.y0, b.box.y0), std::min(a.box.x1, b.box.x1),
                  std::min(a.box.y1, b.box.y1)};
    return {[da = std::move(a.distance), db = std::move(b.distance)](Vec2 p) { return std::max(da(p), db(p)); }, box};
}

Shape subtract(Shape a, Shape b) {
    const Box box = a.box;
    // Negating b's distance swaps its inside and outside. The result never leaves a, so a's box is
    // enough.
    return {[da = std::move(a.distance), db = std::move(b.distance)](Vec2 p) { return std::max(da(p), -db(p)); }, box};
}

Shape moved(Shape s, Vec2 offset) {
    const Box b = s.box;
    return {[d = std::move(s.distance), offset](Vec2 p) { return d(p - offset); },
            {b.x0 + offset.x, b.y0 + offset.y, b.x1 + offset.x, b.y1 + offset.y}};
}

Shape rotated(Shape s, Vec2 pivot, float degrees) {
    const float r = degrees * kRadians;
    const Box b = s.box;
    // Starts inside out so the first corner sets it. It bounds the turned box rather than the
    // shape itself, so repeated turns loosen it.
    Box box{1e9f, 1e9f, -1e9f, -1e9f};
    for (const Vec2 c : {Vec2{b.x0, b.y0}, Vec2{b.x1, b.y0}, Vec2{b.x0, b.y1}, Vec2{b.x1, b.y1}}) {
        const Vec2 t = turn(c, pivot, r);
        box = join(box, {t.x, t.y, t.x, t.y});
    }
    // The sample point is turned backwards into the unrotated shape's frame.
    return {[d = std::move(s.distance), pivot, r](Vec2 p) { return d(turn(p, pivot, -r)); }, box};
}

} // namespace demo
