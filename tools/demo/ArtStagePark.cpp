// The park: an afternoon sky, rolling hills, round trees and a sandy path to sing on.
#include "tools/demo/ArtDice.h"
#include "tools/demo/ArtStage.h"

#include <cmath>

namespace demo {
namespace {

const Rgba kInk = hex(0x1f3a2a);
// In world units: 2.5 pixels at the stage's 100 pixels to a unit.
constexpr float kLine = 0.025f;

ArtCanvas sky() {
    ArtCanvas c(720, 1280, kStagePixelsPerUnit, {360, 640});
    const Shape all = roundBox({0, 0}, {3.6f, 6.4f}, 0);
    c.paint(all, vertical(hex(0x3f86e0), hex(0xffe2b8), 6.4f, -1.8f));
    const Vec2 sun{1.5f, 2.4f};
    // The glow fades to nothing exactly at the circle's own radius, so it shows no rim. The disc
    // goes over it.
    c.paint(circle(sun, 2.2f), radial(hex(0xfff4c2, 0.55f), hex(0xfff4c2, 0), sun, 2.2f));
    c.paint(circle(sun, 0.55f), hex(0xfff3b0));
    ArtDice dice(7);
    for (const Vec2 at : {Vec2{-1.9f, 3.6f}, Vec2{0.6f, 4.8f}, Vec2{2.4f, 1.2f}, Vec2{-1.2f, 1.0f}}) {
        Shape cloud = roundBox({at.x, at.y - 0.05f}, {0.85f, 0.22f}, 0.22f);
        for (int i = 0; i < 4; ++i)
            cloud = unite(std::move(cloud), circle({at.x - 0.55f + i * 0.37f, at.y + dice.between(0.05f, 0.3f)}, dice.between(0.25f, 0.42f)));
        // The shadow works on a copy, because the cloud itself is still needed for the fill on
        // top.
        c.paint(moved(cloud, {0.05f, -0.06f}), hex(0xc9a9c7), 0.35f, 0.05f);
        c.paint(cloud, vertical(hex(0xffffff), hex(0xffeef0), at.y + 0.6f, at.y - 0.3f), 0.95f);
    }
    return c;
}

// A range of hills: the silhouette of a few waves added together.
Shape hillRange(float base, float height, float phase) {
    // The first and last points lie on y = 0, closing the wave into a solid silhouette down to the
    // ground.
    std::vector<Vec2> points{{-3.8f, 0}};
    for (int i = 0; i <= 76; ++i) {
        const float x = -3.8f + i * 0.1f;
        // The bracket runs between 0.55 - 0.45 = 0.1 and 0.55 + 0.45 = 1, so a range stays between
        // base + 0.1 * height and base + height. The far hills, 0.3 and 1.9, keep within 0.49 and
        // 2.2, under the 2.58 units the canvas has above its origin.
        points.push_back({x, base + height * (0.55f + 0.3f * std::sin(x * 1.3f + phase) + 0.15f * std::sin(x * 3.1f + phase * 2))});
    }
    points.push_back({3.8f, 0});
    return polygon(std::move(points));
}

ArtCanvas hills() {
    ArtCanvas c(760, 260, kStagePixelsPerUnit, {380, 258});
    // The far range is paler and has no outline, which sets it back behind the near one painted
    // over it.
    c.paint(hillRange(0.3f, 1.9f, 0.4f), vertical(hex(0x9ccfb4), hex(0x86bfa3), 2.3f, 0));
    c.outlined(hillRange(0.1f, 1.2f, 2.1f), vertical(hex(0x78bd8c), hex(0x5fa878), 1.4f, 0), withAlpha(kInk, 0.5f), kLine);
    ArtDice dice(3);
    for (int i = 0; i < 14; ++i) {
        const float x = dice.between(-3.6f, 3.6f), y = dice.between(0.15f, 0.6f), r = dice.between(0.08f, 0.15f);
        c.paint(capsule({x, y - r}, {x, y + r * 0.6f}, r), hex(0x4f9a68));
    }
    return c;
}

ArtCanvas tree() {
    // The origin is at the trunk's foot, 2 pixels above the bottom edge, so a piece's y is where
    // the tree meets the ground.
    ArtCanvas c(240, 330, kStagePixelsPerUnit, {120, 328});
    c.outlined(taper({0, 0}, {0, 1.5f}, 0.16f, 0.09f), vertical(hex(0x8a5a3b), hex(0x6b4329), 1.5f, 0), kInk, kLine);
    Shape crown = circle({0, 2.15f}, 0.72f);
    for (const Vec2 p : {Vec2{-0.55f, 1.75f}, Vec2{0.55f, 1.8f}, Vec2{-0.35f, 2.6f}, Vec2{0.4f, 2.55f}, Vec2{0, 1.6f}})
        crown = unite(std::move(crown), circle(p, 0.5f));
    // The circles are joined before outlining, so ink follows only the outer edge. The crown
    // reaches down to 1.1 and covers the trunk's top at about 1.59.
    c.outlined(crown, vertical(hex(0x66c25a), hex(0x2f8a43), 3.2f, 1.2f), kInk, kLine);
    for (const Vec2 p : {Vec2{-0.3f, 2.55f}, Vec2{0.35f, 2.2f}, Vec2{-0.5f, 1.9f}})
        c.paint(ellipse(p, 0.16f, 0.09f), hex(0xb8f08a), 0.6f);
    return c;
}

ArtCanvas bush() {
    ArtCanvas c(240, 120, kStagePixelsPerUnit, {120, 118});
    Shape b = ellipse({0, 0.25f}, 1.0f, 0.25f);
    // Every other circle sits 0.12 higher, giving the top an uneven edge.
    for (int i = 0; i < 5; ++i) b = unite(std::move(b), circle({-0.8f + i * 0.4f, 0.45f + (i % 2) * 0.12f}, 0.38f));
    c.outlined(b, vertical(hex(0x5cb85a), hex(0x2f7d3e), 1.0f, 0), kInk, kLine);
    ArtDice dice(11);
    for (int i = 0; i < 6; ++i) c.paint(circle({dice.between(-0.8f, 0.8f), dice.between(0.3f, 0.75f)}, 0.05f), hex(0xff8fb1));
    return c;
}

ArtCanvas lamp() {
    ArtCanvas c(90, 400, kStagePixelsPerUnit, {45, 398});
    // The glow sets the canvas size: its top is at 3.55 + 0.42 = 3.97, just within the 3.98 units
    // above the origin. It is painted first so the lantern stays crisp.
    c.paint(circle({0, 3.55f}, 0.42f), radial(hex(0xfff3b0, 0.7f), hex(0xfff3b0, 0), {0, 3.55f}, 0.42f));
    c.outlined(capsule({0, 0.05f}, {0, 3.3f}, 0.06f), hex(0x2e3440), kInk, kLine);
    c.outlined(roundBox({0, 0.12f}, {0.16f, 0.12f}, 0.04f), hex(0x3b4252), kInk, kLine);
    c.outlined(polygon({{-0.2f, 3.35f}, {0.2f, 3.35f}, {0.14f, 3.75f}, {-0.14f, 3.75f}}), hex(0xfff0a0), kInk, kLine);
    c.outlined(polygon({{-0.26f, 3.75f}, {0.26f, 3.75f}, {0, 3.92f}}), hex(0x2e3440), kInk, kLine);
    return c;
}

ArtCanvas floor() {
    // The origin is the middle of the top edge and the ground runs down from it. Placed at y =
    // -0.9, it covers the feet of the hills at -0.95 and ends at -6.5, below the sky's lower edge
    // at -6.
    ArtCanvas c(760, 560, kStagePixelsPerUnit, {380, 0});
    c.paint(roundBox({0, -2.8f}, {3.8f, 2.8f}, 0), vertical(hex(0x86cc6e), hex(0x4a9445), 0, -5.6f));
    // Mown stripes, wider towards the viewer.
    for (int i = 0; i < 7; ++i) {
        const float x = -3.6f + i * 1.2f;
        // Each stripe widens from 0.5 to 1.3 while its left edge moves out to x * 2.2. The middle
        // one, x = 0, goes from 0..0.5 to 0..1.3; the outermost run off the canvas.
        c.paint(polygon({{x, 0}, {x + 0.5f, 0}, {x * 2.2f + 1.3f, -5.6f}, {x * 2.2f, -5.6f}}), hex(0xffffff), 0.07f);
    }
    c.paint(roundBox({0, -0.03f}, {3.8f, 0.05f}, 0), hex(0x3f7f3d), 0.5f);
    // With the floor at y = -0.9 the path's centre lies at -2.15, so the singers' feet at x =
    // ±1.45, y = -2 land on it. Moving either means checking the other.
    const Shape path = ellipse({0, -1.25f}, 3.3f, 0.72f);
    c.paint(moved(path, {0, -0.06f}), hex(0x2f6b35), 0.35f, 0.05f);
    c.outlined(path, vertical(hex(0xf1dcab), hex(0xd9bb82), -0.55f, -1.95f), hex(0x9c7b4a), kLine);
    ArtDice dice(5);
    for (int i = 0; i < 18; ++i)
        c.paint(ellipse({dice.between(-2.6f, 2.6f), dice.between(-1.8f, -0.7f)}, 0.06f, 0.03f), hex(0xc4a46f), 0.8f);
    const Rgba petals[] = {hex(0xffffff), hex(0xffe066), hex(0xff8fb1)};
    for (int i = 0; i < 40; ++i) {
        const float x = dice.between(-3.7f, 3.7f), y = dice.between(-5.4f, -0.15f);
        // Tests against an ellipse a little larger than the path, 3.4 by 0.85 instead of 3.3 by
        // 0.72, to keep petals off its rim. A rejected spot is not drawn again elsewhere, so 40 is
        // an upper limit.
        if (std::pow(x / 3.4f, 2) + std::pow((y + 1.25f) / 0.85f, 2) < 1) continue;  // none on the path
        // Flowers grow towards the viewer, from a radius of about 0.047 at the back to 0.099 at y
        // = -5.4.
        c.paint(circle({x, y}, 0.045f + 0.01f * (-y)), petals[i % 3]);
    }
    return c;
}

ArtCanvas crate() {
    ArtCanvas c(170, 80, kStagePixelsPerUnit, {85, 78});
    // The top is at 0.6; placed at y = -1.66 it comes to -1.06, close to the layout's girlfriendY
    // of -1.08.
    const Shape box = roundBox({0, 0.3f}, {0.75f, 0.3f}, 0.04f);
    c.outlined(box, vertical(hex(0xc98d52), hex(0x9a6434), 0.6f, 0), hex(0x4a2e18), kLine);
    for (const float y : {0.2f, 0.4f}) c.paint(capsule({-0.72f, y}, {0.72f, y}, 0.012f), hex(0x6b4329));
    for (const float x : {-0.6f, 0.6f}) c.paint(capsule({x, 0.05f}, {x, 0.55f}, 0.03f), hex(0x6b4329));
    return c;
}

} // namespace

// parkPieces refers to these frames by name, so a renamed frame has to change in both.
ArtAtlas parkArt() {
    ArtAtlas a(kStagePixelsPerUnit);
    a.add("sky", sky());
    a.add("hills", hills());
    a.add("tree", tree());
    a.add("bush", bush());
    a.add("lamp", lamp());
    a.add("floor", floor());
    a.add("crate", crate());
    return a;
}

// Nearer pieces get higher orders and mostly a lower y; one frame may appear several times at
// different scales, as the tree does. The orders are all negative, well under those of the notes.
std::vector<StagePiece> parkPieces() {
    // Back to front.
    return {
        {"sky", 0, 0.4, 1, -100},
        {"hills", 0, -0.95, 1, -95},
        {"tree", -1.2, -0.95, 0.6, -92},
        {"tree", 1.5, -0.95, 0.7, -92},
        {"bush", -0.2, -0.98, 0.8, -91},
        {"floor", 0, -0.9, 1, -90},
        {"tree", -2.85, -1.05, 1.15, -85},
        {"tree", 2.95, -1.0, 1.0, -85},
        {"lamp", -2.15, -1.35, 1, -84},
        {"bush", 2.3, -1.3, 1, -83},
        {"crate", 0, -1.66, 1, -60},
    };
}

} // namespace demo
