/*
 * Draws the note skin's atlas: arrows, receptors, hold trails and the hit burst. The lanes share
 * one upward arrow that is turned and coloured by lane index, so the tables here must keep the
 * order of kDirectionNames, which also supplies the frame names. Trail pieces are drawn to join
 * edge to edge, so holdBody and holdEnd have to agree in their widths.
 */
#include "tools/demo/ArtNoteSkin.h"

#include "tools/demo/ArtAtlas.h"
#include "tools/demo/ArtCharacterSheet.h"

#include <cmath>
#include <numbers>

namespace demo {
namespace {

// Arrows are 128 pixels: one world unit.
constexpr float kPixelsPerUnit = 128;
constexpr int kArrowSize = 128;
constexpr float kScale = 50;  // pixels per drawing unit: an arrow spans about -1.1 .. 1.1
const Rgba kInk = hex(0x1d1530);
// Indexed by lane: left, down, up, right.
const std::array<Rgba, 4> kLaneColours = {hex(0xff5a8a), hex(0x3ec5ff), hex(0x4be3a0), hex(0xffb13b)};
// Turning the upward arrow to face each lane.
constexpr std::array<float, 4> kTurn = {90, 180, 0, -90};

Shape arrow(int lane, float size = 1) {
    // Head and stem meet at 0.02 and are grown after uniting, so they get one continuous rounded
    // outline. The tip ends near 0.98 and the stem near -1.02, about 51 of the 64 pixels from
    // centre to edge.
    const Shape head = polygon({{0, 0.86f * size}, {-0.84f * size, 0.02f * size}, {0.84f * size, 0.02f * size}});
    const Shape stem = roundBox({0, -0.44f * size}, {0.3f * size, 0.46f * size}, 0.05f);
    return rotated(grow(unite(head, stem), 0.12f * size), {0, 0}, kTurn[lane]);
}

ArtCanvas square(int size) { return ArtCanvas(size, size, kScale, {size / 2.0f, size / 2.0f}); }

ArtCanvas note(int lane) {
    ArtCanvas c = square(kArrowSize);
    const Rgba col = kLaneColours[lane];
    const Shape a = arrow(lane);
    c.paint(moved(grow(a, 0.1f), {0.03f, -0.07f}), hex(0x000000), 0.3f, 0.06f);
    // The gradient is laid over the arrow after it is turned, so every lane is lit from the top of
    // the picture.
    c.outlined(a, vertical(shade(col, 0.35f), shade(col, -0.25f), 1.1f, -1.1f), kInk, 0.12f);
    // A highlight on the upper part, shrunk to stay clear of the outline.
    c.paint(intersect(grow(a, -0.26f), above(0.05f)), hex(0xffffff), 0.35f);
    return c;
}

ArtCanvas receptor(int lane, bool pressed) {
    ArtCanvas c = square(kArrowSize);
    const Rgba col = kLaneColours[lane];
    if (pressed) {
        // Slightly smaller than at rest, so the arrow seems pushed in and leaves room for the glow
        // around it.
        const Shape a = arrow(lane, 0.92f);
        c.paint(grow(a, 0.22f), col, 0.55f, 0.2f);
        c.outlined(a, vertical(shade(col, 0.6f), shade(col, 0.1f), 1.1f, -1.1f), hex(0xffffff), 0.1f);
    } else {
        const Shape a = arrow(lane);
        c.outlined(a, vertical(hex(0x9aa2c4), hex(0x5f6688), 1.1f, -1.1f), kInk, 0.12f);
        c.paint(grow(a, -0.2f), hex(0x2a2d45), 0.55f);
    }
    return c;
}

// Brighter in the middle of the trail, across it only, so the body repeats upwards seamlessly.
Fill across(Rgba col, float half) {
    // Captures by value because the fill outlives this call's parameters. The minimum holds the
    // edge colour beyond half, where mix would otherwise run past it.
    return [=](Vec2 p) { return mix(shade(col, 0.45f), shade(col, -0.2f), std::min(1.0f, std::fabs(p.x) / half)); };
}

ArtCanvas holdBody(int lane) {
    ArtCanvas c(48, 64, kScale, {24, 64});
    // The canvas is 64 / 50 = 1.28 units tall and the box spans -0.06 to 1.34, so it overshoots
    // both ends and no edge shows where copies meet.
    c.paint(roundBox({0, 0.64f}, {0.34f, 0.7f}, 0), kInk);
    c.paint(roundBox({0, 0.64f}, {0.24f, 0.7f}, 0), across(kLaneColours[lane], 0.24f));
    return c;
}

ArtCanvas holdEnd(int lane) {
    ArtCanvas c(48, 40, kScale, {24, 40});
    // The flat end lies on the picture's bottom edge to meet the body, with the same half widths
    // of 0.34 and 0.24. The round top reaches 0.72 of the 0.8 units available.
    const Shape cap = unite(roundBox({0, 0.2f}, {0.34f, 0.2f}, 0), circle({0, 0.38f}, 0.34f));
    c.paint(cap, kInk);
    c.paint(unite(roundBox({0, 0.2f}, {0.24f, 0.2f}, 0), circle({0, 0.38f}, 0.24f)),
            across(kLaneColours[lane], 0.24f));
    return c;
}

// A ring bursting outwards with sparks, fading as it goes; `t` from 0 to 1.
ArtCanvas hit(float t) {
    ArtCanvas c = square(192);
    const float fade = 1 - t;
    // The radius grows from 0.5 to 1.5 while half the ring's thickness falls from 0.12 to 0.03.
    // The canvas reaches 1.92 units from the centre, so the last frame still fits.
    const float r = 0.5f + 1.0f * t;
    c.paint(subtract(circle({0, 0}, r + 0.09f * fade + 0.03f), circle({0, 0}, r - 0.09f * fade - 0.03f)), hex(0xffffff),
            0.35f + 0.65f * fade, 0.04f);
    // The central flash lives in the first half, shrinking from radius 1.1 towards 0.2.
    if (t < 0.5f) c.paint(circle({0, 0}, 0.9f * (1 - 2 * t) + 0.2f), radial(hex(0xffffff), hex(0xffffff, 0), {0, 0}, 1.0f));
    for (int i = 0; i < 8; ++i) {
        // The half step of 22.5 degrees puts the eight sparks between the horizontal, vertical and
        // diagonal directions.
        const float a = (i * 45 + 22.5f) * std::numbers::pi_v<float> / 180;
        const Vec2 d{std::cos(a), std::sin(a)};
        // Sparks move outwards as they shorten, from 0.56 units to 0.06.
        const float from = 0.35f + 0.9f * t, to = from + 0.5f * fade + 0.06f;
        c.paint(capsule(d * from, d * to, 0.07f * fade + 0.02f), hex(0xffffff), fade);
    }
    return c;
}

} // namespace

void writeNoteSkin(const std::filesystem::path& assets) {
    ArtAtlas atlas(kPixelsPerUnit);
    for (int lane = 0; lane < 4; ++lane) {
        const std::string arrowName = kDirectionNames[lane];
        atlas.add("note" + arrowName, note(lane));
        atlas.add("holdBody" + arrowName, holdBody(lane));
        atlas.add("holdEnd" + arrowName, holdEnd(lane));
        atlas.add("receptor" + arrowName, receptor(lane, false));
        atlas.add("receptor" + arrowName + "Pressed", receptor(lane, true));
    }
    // Dividing by one less than the count makes the last frame t = 1, which needs kHitFrames to be
    // at least 2.
    for (int i = 0; i < kHitFrames; ++i) atlas.add("hit" + std::to_string(i), hit(static_cast<float>(i) / (kHitFrames - 1)));
    atlas.write(assets, kNoteSkinAtlas);
}

} // namespace demo
