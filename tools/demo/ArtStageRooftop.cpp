// The rooftop: a night sky over a lit city, a water tank, a neon star and a vent to stand on.
#include "tools/demo/ArtDice.h"
#include "tools/demo/ArtStage.h"

#include <cmath>
#include <numbers>

namespace demo {
namespace {

// Outline colour and width shared by the tank, neon sign, railing and vent. The sky, city and
// floor are painted without an outline.
const Rgba kInk = hex(0x120f24);
constexpr float kLine = 0.025f;

// Later paint covers earlier paint, so the order is gradients, stars, glow, moon. At 100 pixels
// per unit the 7.2 by 12.8 box fills the 720 by 1280 canvas with its origin in the middle.
ArtCanvas sky() {
    ArtCanvas c(720, 1280, kStagePixelsPerUnit, {360, 640});
    const Shape all = roundBox({0, 0}, {3.6f, 6.4f}, 0);
    c.paint(all, vertical(hex(0x0a0f2e), hex(0x2c2262), 6.4f, 1.0f));
    // Starts with the colour the upper gradient ends on at y = 1, so the two halves join without a
    // seam.
    c.paint(intersect(all, below(1.0f)), vertical(hex(0x2c2262), hex(0x8c4a86), 1.0f, -2.0f));
    // The fixed seed repeats the same stars on each run. A star takes four draws (x, y, radius,
    // opacity), so an extra draw or a new order moves the stars that follow.
    ArtDice dice(17);
    for (int i = 0; i < 90; ++i) {
        const Vec2 p{dice.between(-3.5f, 3.5f), dice.between(0.2f, 6.3f)};
        const float r = dice.between(0.015f, 0.045f);
        // Stars fade towards the horizon: the factor is 1 from y = 2 up, 0.5 at y = 1, and held at
        // 0.2 for y = 0.2, where y / 2 would give 0.1.
        c.paint(circle(p, r), hex(0xfff8e7), dice.between(0.4f, 1.0f) * std::clamp(p.y / 2, 0.2f, 1.0f));
    }
    const Vec2 moon{-1.6f, 3.4f};
    c.paint(circle(moon, 1.4f), radial(hex(0xfff4d6, 0.35f), hex(0xfff4d6, 0), moon, 1.4f));
    // The cutting circle sits about 0.28 from the moon's centre, so it reaches 0.70 on the upper
    // right, past the 0.5 rim, and leaves a crescent on the lower left.
    c.paint(subtract(circle(moon, 0.5f), circle({moon.x + 0.24f, moon.y + 0.14f}, 0.42f)), hex(0xfff1c9));
    return c;
}

ArtCanvas city() {
    ArtCanvas c(760, 420, kStagePixelsPerUnit, {380, 418});
    ArtDice dice(29);
    // The far layer is drawn first, taller and paler, and the near one covers its lower part. Both
    // share one dice, so a change to the far layer also reshapes the near one.
    for (int layer = 0; layer < 2; ++layer) {
        const Rgba wall = layer == 0 ? hex(0x3a2f6e) : hex(0x1b1740);
        // Buildings stand side by side until one starts at 3.8 or beyond, so the last may run past
        // that edge.
        for (float x = -3.8f; x < 3.8f;) {
            const float w = dice.between(0.35f, 0.85f);
            const float h = layer == 0 ? dice.between(1.6f, 3.9f) : dice.between(0.7f, 2.6f);
            // Taking 0.02 off the half width leaves a gap of 0.04 between neighbours.
            c.paint(roundBox({x + w / 2, h / 2}, {w / 2 - 0.02f, h / 2}, 0.02f), wall);
            // The layer test comes first, so the far layer spends no draw on masts.
            if (layer == 1 && dice.next() < 0.3f) c.paint(capsule({x + w / 2, h}, {x + w / 2, h + 0.35f}, 0.012f), wall);
            // Windows keep clear of the walls and the roof line. A building 0.35 wide has room for
            // one column, at x + 0.1, since the next at x + 0.26 is past the limit of x + 0.25.
            for (float wy = 0.2f; wy < h - 0.15f; wy += 0.22f)
                for (float wx = x + 0.1f; wx < x + w - 0.1f; wx += 0.16f)
                    if (dice.next() < (layer == 0 ? 0.2f : 0.35f))
                        c.paint(roundBox({wx + 0.04f, wy}, {0.035f, 0.055f}, 0.01f), hex(layer == 0 ? 0xb48ad6 : 0xffd36b),
                                layer == 0 ? 0.5f : 0.9f);
            x += w;
        }
    }
    return c;
}

ArtCanvas tank() {
    ArtCanvas c(220, 330, kStagePixelsPerUnit, {110, 328});
    // The legs lean inwards, from 0.55 at the foot to 0.44 at the top, and end at 1.3, just inside
    // the body that starts at 1.25. The body is painted after them and hides the joint.
    for (const float x : {-0.55f, 0.55f}) c.outlined(capsule({x, 0.02f}, {x * 0.8f, 1.3f}, 0.05f), hex(0x3a3550), kInk, kLine);
    c.outlined(capsule({-0.6f, 0.7f}, {0.6f, 0.9f}, 0.03f), hex(0x3a3550), kInk, kLine);
    const Shape body = roundBox({0, 2.1f}, {0.8f, 0.85f}, 0.12f);
    c.outlined(body, vertical(hex(0x8a6f63), hex(0x5e4a43), 3, 1.2f), kInk, kLine);
    for (const float y : {1.6f, 2.1f, 2.6f}) c.paint(capsule({-0.78f, y}, {0.78f, y}, 0.025f), hex(0x47372f));
    c.outlined(polygon({{-0.88f, 2.95f}, {0.88f, 2.95f}, {0, 3.28f}}), hex(0x6b5a52), kInk, kLine);
    return c;
}

ArtCanvas neon() {
    ArtCanvas c(260, 330, kStagePixelsPerUnit, {130, 328});
    for (const float x : {-0.7f, 0.7f}) c.outlined(capsule({x, 0}, {x, 1.6f}, 0.04f), hex(0x3a3550), kInk, kLine);
    const Shape board = roundBox({0, 2.3f}, {1.1f, 0.85f}, 0.12f);
    c.outlined(board, hex(0x1c1836), kInk, kLine);
    std::vector<Vec2> star;
    // Eleven points for ten corners: even ones lie on the outer radius, odd ones on the inner. The
    // last, at 450 degrees, falls on the first at 90 and closes the stroke.
    for (int i = 0; i <= 10; ++i) {
        const float a = (90 + i * 36) * std::numbers::pi_v<float> / 180, r = i % 2 ? 0.28f : 0.65f;
        star.push_back({r * std::cos(a), 2.28f + r * std::sin(a)});
    }
    const Shape outline = stroke(star, 0.045f);
    // The wider, translucent pink goes down first so that the pale tube stays crisp on top of its
    // glow.
    c.paint(grow(outline, 0.12f), hex(0xff4fa3), 0.45f, 0.12f);
    c.paint(outline, hex(0xffc2e2));
    return c;
}

// The origin is on the top edge of the canvas and the roof reaches down from it, so the piece is
// placed by its back edge.
ArtCanvas floor() {
    ArtCanvas c(760, 560, kStagePixelsPerUnit, {380, 0});
    c.paint(roundBox({0, -2.8f}, {3.8f, 2.8f}, 0), vertical(hex(0x60647c), hex(0x34374a), 0, -5.6f));
    // Joints between the roof's slabs, spreading towards the viewer.
    for (int i = -6; i <= 6; ++i) c.paint(capsule({i * 0.6f, 0}, {i * 1.5f, -5.6f}, 0.012f), hex(0x2a2c3b), 0.6f);
    // The gaps between the cross joints grow from 0.5 to 0.7, 1.0 and 1.4 towards the viewer,
    // which gives the flat roof its depth.
    for (const float y : {-0.5f, -1.2f, -2.2f, -3.6f}) c.paint(capsule({-3.8f, y}, {3.8f, y}, 0.012f), hex(0x2a2c3b), 0.6f);
    c.paint(ellipse({0, -1.3f}, 3.2f, 0.75f), radial(hex(0xff7ac8, 0.18f), hex(0xff7ac8, 0), {0, -1.3f}, 3.2f));
    c.paint(ellipse({-1.8f, -3.1f}, 0.9f, 0.16f), hex(0x8c7fd6), 0.25f);
    c.paint(ellipse({2.2f, -2.6f}, 0.6f, 0.1f), hex(0x8c7fd6), 0.25f);
    return c;
}

ArtCanvas railing() {
    ArtCanvas c(760, 90, kStagePixelsPerUnit, {380, 88});
    // The parapet and the top rail are wider than the 3.8 units on either side of the canvas
    // centre, so their outlined ends fall outside the picture.
    c.outlined(roundBox({0, 0.12f}, {3.85f, 0.12f}, 0), vertical(hex(0x8a8fa8), hex(0x5e6278), 0.24f, 0), kInk, kLine);
    c.outlined(capsule({-3.9f, 0.72f}, {3.9f, 0.72f}, 0.035f), hex(0x9aa0b8), kInk, kLine);
    for (float x = -3.6f; x <= 3.6f; x += 0.6f) c.outlined(capsule({x, 0.24f}, {x, 0.72f}, 0.025f), hex(0x9aa0b8), kInk, kLine);
    return c;
}

ArtCanvas vent() {
    ArtCanvas c(180, 90, kStagePixelsPerUnit, {90, 88});
    const Shape box = roundBox({0, 0.32f}, {0.8f, 0.32f}, 0.06f);
    c.outlined(box, vertical(hex(0xb7bccd), hex(0x7f8499), 0.64f, 0), kInk, kLine);
    // Nine slats, from -0.6 to 0.6. The limit of 0.62 leaves room for float rounding, so the last
    // one is not lost.
    for (float x = -0.6f; x <= 0.62f; x += 0.15f) c.paint(capsule({x, 0.12f}, {x, 0.52f}, 0.018f), hex(0x5e6278));
    return c;
}

} // namespace

// The names given here are the frames that rooftopPieces() refers to; rename them in both places.
ArtAtlas rooftopArt() {
    ArtAtlas a(kStagePixelsPerUnit);
    a.add("sky", sky());
    a.add("city", city());
    a.add("tank", tank());
    a.add("neon", neon());
    a.add("floor", floor());
    a.add("railing", railing());
    a.add("vent", vent());
    return a;
}

// City and floor share y = -0.9, so the skyline's base meets the roof's back edge. Railing, tank
// and sign sit slightly lower and so stand on the roof. Tank and sign can share order -85 because
// they do not overlap.
std::vector<StagePiece> rooftopPieces() {
    // Back to front.
    return {
        {"sky", 0, 0.4, 1, -100},
        {"city", 0, -0.9, 1, -95},
        {"floor", 0, -0.9, 1, -90},
        {"railing", 0, -0.92, 1, -88},
        {"tank", 2.4, -1.0, 0.9, -85},
        {"neon", -2.15, -1.0, 0.85, -85},
        {"vent", 0, -1.72, 1, -60},
    };
}

} // namespace demo
