/*
 * Turns a character's id and three colours into a Look: colours, body measures and drawing hooks
 * for clothes, head, back layer and props. characterLook picks a function by id, and each of those
 * starts from base and overrides what differs. The hooks are stored in the Look and run later with
 * a FigurePainter, so they capture nothing and read sizes and pose through it, not through the
 * local `l`, which is gone by then. Within a hook, later paint covers earlier paint, so the order
 * of calls is the order of layers.
 */
#include "tools/demo/ArtCharacterLooks.h"

#include <cmath>
#include <stdexcept>

namespace demo {
namespace {

const Rgba kWhite = hex(0xffffff);
const Rgba kSilver = hex(0xc9d3df);
const Rgba kMicBody = hex(0x3a3d4a);
// Zero alpha is what tells microphone to leave out the halo.
const Rgba kNoGlow{0, 0, 0, 0};

// A zero vector has no direction and would divide by zero, so it becomes {1, 0}; callers can count
// on length 1.
Vec2 unit(Vec2 v) {
    const float l = std::hypot(v.x, v.y);
    return l > 0 ? v * (1 / l) : Vec2{1, 0};
}

// A microphone in the front hand: at the mouth it points at it, held out it points away.
void microphone(FigurePainter& f, Rgba glow) {
    // Both points are in drawing coordinates, so they can be compared. The mouth has to go through
    // headPoint first, because mouthPoint is relative to the head.
    const Vec2 hand = f.frontHandPoint();
    const Vec2 mouth = f.headPoint(f.mouthPoint());
    const float dx = mouth.x - hand.x, dy = mouth.y - hand.y;
    // The pose is not asked; a hand nearer than 16 units to the mouth counts as singing into the
    // microphone. With the mouth 6 across and 8 up the distance is 10, `dir` is {0.6, 0.8} and the
    // ball sits at hand + {4.5, 6}.
    const bool atMouth = std::hypot(dx, dy) < 16;
    const float side = frontSideOf(f.look);
    const Vec2 dir = atMouth ? unit({dx, dy}) : unit(Vec2{side, 0.45f});
    const Vec2 top = hand + dir * 7.5f;
    // The halo comes before the handle and ball so that it only shows around them.
    if (glow.a > 0) f.canvas.paint(circle(top, 6), glow, 0.45f, 3);
    f.part(taper(hand - dir * 3, top, 1.3f, 1.9f), kMicBody, f.fine());
    const Shape ball = circle(top, 3.1f);
    f.canvas.outlined(ball, f.lit(kSilver, ball), f.look.outline, f.fine());
    // Three upright bars make the grille. Intersecting them with the ball trims the outer two,
    // which would otherwise stick out past its curve.
    for (const float o : {-1.2f, 0.0f, 1.2f}) f.canvas.paint(intersect(ball, capsule(top + Vec2{o, -3}, top + Vec2{o, 3}, 0.25f)), hex(0x7d8796));
    // The hand is painted again over the handle, so the microphone looks gripped instead of laid
    // on top.
    f.part(circle(hand, f.look.armWidth * 1.05f), f.look.skin, f.fine());
}

// A glowing stick held along the arm.
void glowStick(FigurePainter& f, bool front, Rgba colour) {
    const Vec2 hand = front ? f.frontHandPoint() : f.backHandPoint();
    const float side = front ? 1.0f : -1.0f;
    // The line from near the shoulder to the hand gives the direction, so the stick swings with
    // the arm and needs no angle from the pose.
    const Vec2 dir = unit(hand - f.bodyPoint({side * f.look.shoulderHalf * 0.7f, f.look.shoulderY - 8}));
    const Vec2 end = hand + dir * 10;
    f.canvas.paint(capsule(hand, end, 3.5f), colour, 0.35f, 3);
    f.part(capsule(hand - dir * 2, end, 1.4f), shade(colour, 0.35f), f.fine());
    f.part(circle(hand, f.look.armWidth * 1.05f), f.look.skin, f.fine());
}

// Shared start for all singers. Sleeves match the body unless a singer changes them, as bram does,
// and fields left unset keep the defaults of Look, such as armSegment for juno.
Look base(const DemoCharacter& c) {
    Look l;
    l.body = hex(c.body);
    l.trim = hex(c.trim);
    l.skin = hex(c.skin);
    l.sleeve = l.body;
    return l;
}

Look kit(const DemoCharacter& c) {
    Look l = base(c);
    l.hair = hex(0x3b2a26);
    l.legs = hex(0x2b3a67);
    l.shoes = hex(0xf4f4f4);
    l.facing = -1;
    l.hipY = 20, l.shoulderY = 43, l.headY = 62, l.headRx = 17, l.headRy = 16;
    l.hipHalf = 9, l.shoulderHalf = 12.5f, l.armSegment = 11.5f;
    l.outfit = [](FigurePainter& f) {
        const Look& k = f.look;
        f.canvas.outlined(f.body(roundBox({0, k.hipY + 4}, {6.5f, 3.6f}, 2.5f)), shade(k.body, -0.15f), k.outline, f.fine());
        // Two drawstrings, hanging from 40 down to 32 with kit's shoulderY of 43.
        for (const float x : {-2.6f, 2.6f}) f.part(f.body(capsule({x, k.shoulderY - 3}, {x, k.shoulderY - 11}, 0.8f)), k.trim, 0.6f);
        f.canvas.paint(f.body(roundBox({0, k.hipY - 1.2f}, {k.hipHalf + 1, 1.4f}, 1)), k.trim);
    };
    l.headGear = [](FigurePainter& f) {
        const Look& k = f.look;
        // `face` is the sign that mirrors the headgear: pieces at `face * x` lie on the side
        // looked towards, pieces at `-face * x` behind. A facing of 0 would collapse them onto the
        // middle.
        const float rx = k.headRx, ry = k.headRy, face = static_cast<float>(k.facing);
        // Tufts of hair under the front of a cap worn backwards.
        for (int i = 0; i < 3; ++i) {
            // With facing -1 and rx 17 the tufts stand at -4.25, -8.45 and -12.65, each tip
            // leaning a further 2.5 the same way.
            const float x = face * (rx * 0.25f + i * 4.2f);
            f.part(f.head(polygon({{x - 3, 6}, {x + 3, 6}, {x + face * 2.5f, 1.5f}})), k.hair, f.fine());
        }
        // The cap's peak, on the side away from the face. It precedes the crown, which covers the
        // end where they join.
        f.part(f.head(ellipse({-face * (rx + 2.5f), 5}, 8, 2.6f)), k.body);
        // The ellipse is slightly larger than the head, and the cut at 5.5 keeps only its upper
        // part, leaving the face free.
        const Shape crown = f.head(intersect(ellipse({0, 1.8f}, rx + 1.2f, ry + 1.4f), above(5.5f)));
        f.canvas.outlined(crown, f.lit(k.trim, crown), k.outline, f.line());
        f.part(f.head(circle({-face * 1.5f, ry + 2.6f}, 1.5f)), k.body, f.fine());
    };
    l.frontProp = [](FigurePainter& f) { microphone(f, kNoGlow); };
    return l;
}

Look juno(const DemoCharacter& c) {
    Look l = base(c);
    l.hair = hex(0x8a3b2e);
    l.legs = l.trim;
    l.shoes = hex(0xffd6e4);
    // Faces straight ahead, so none of juno's hooks use `facing` to mirror a piece.
    l.facing = 0;
    l.longSleeves = false;
    l.hipY = 23, l.shoulderY = 46, l.headY = 64, l.headRx = 15.5f, l.headRy = 15;
    l.hipHalf = 8.5f, l.shoulderHalf = 11, l.armWidth = 2.9f, l.legWidth = 3.1f, l.eyeSize = 1.1f;
    l.behind = [](FigurePainter& f) {
        const Look& k = f.look;
        // The ponytail goes first so that the hair ellipse, 1.6 larger than the head all round,
        // hides its root.
        const Shape tail = f.head(taper({k.headRx * 0.7f, k.headRy * 0.55f}, {k.headRx * 1.5f, -k.headRy * 0.5f}, 7, 3));
        f.canvas.outlined(tail, f.lit(k.hair, tail), k.outline, f.line());
        f.part(f.head(ellipse({0, 1}, k.headRx + 1.6f, k.headRy + 1.6f)), k.hair);
    };
    l.outfit = [](FigurePainter& f) {
        const Look& k = f.look;
        f.part(f.body(polygon({{-3, k.shoulderY - 2}, {3, k.shoulderY - 2}, {2.2f, k.hipY + 1}, {-2.2f, k.hipY + 1}})),
               hex(0xfafafa), f.fine());
        // A trapezium that flares from 8.5 to 12.5 either side, widened by 1.2. Its top thus
        // reaches 24.2 and, painted later, hides the lower end of the pale panel at 24.
        const Shape skirt = f.body(grow(polygon({{-k.hipHalf, k.hipY}, {k.hipHalf, k.hipY}, {k.hipHalf + 4, k.hipY - 8},
                                                {-k.hipHalf - 4, k.hipY - 8}}),
                                        1.2f));
        f.canvas.outlined(skirt, f.lit(k.trim, skirt), k.outline, f.line());
    };
    l.headGear = [](FigurePainter& f) {
        const Look& k = f.look;
        const float rx = k.headRx, ry = k.headRy;
        // The fringe is a cap cut straight at 8.5 with three lobes hanging 2.4 below the cut. Each
        // lobe is intersected with the cap's own ellipse, or the outer two would poke out at the
        // temples. Joining everything before painting gives one outline round the whole instead of
        // a line round each lobe.
        Shape bangs = intersect(ellipse({0, 1.5f}, rx + 1.2f, ry + 1.4f), above(8.5f));
        for (const float x : {-7.0f, 0.0f, 7.0f}) bangs = unite(std::move(bangs), intersect(ellipse({x, 8.5f}, 4.6f, 2.4f), ellipse({0, 1.5f}, rx + 1.2f, ry + 1.4f)));
        const Shape hair = f.head(std::move(bangs));
        f.canvas.outlined(hair, f.lit(k.hair, hair), k.outline, f.line());
        f.part(f.head(stroke(arcPoints({0, 0}, rx + 2.6f, ry + 2.6f, 15, 165, 20), 1.5f)), k.trim, f.fine());
        // Ear cups follow the headband so that they lie over its ends, which stop at 15 and 165
        // degrees.
        for (const float s : {-1.0f, 1.0f}) {
            const Shape cup = f.head(roundBox({s * (rx + 1.2f), -0.5f}, {2.8f, 4.8f}, 2.6f));
            f.canvas.outlined(cup, f.lit(k.body, cup), k.outline, f.line());
        }
    };
    // Juno alone fills both hands, so there is a prop for the back hand as well as the front one.
    l.backProp = [](FigurePainter& f) { glowStick(f, false, hex(0xb6ff3b)); };
    l.frontProp = [](FigurePainter& f) { glowStick(f, true, hex(0x7cf7ff)); };
    return l;
}

Look bram(const DemoCharacter& c) {
    Look l = base(c);
    l.hair = hex(0x9a9a9a);
    // Derived from the body colour that base has already set, so it has to come after that call.
    l.legs = shade(l.body, -0.3f);
    l.shoes = hex(0x6d4c41);
    // The sleeves belong to the shirt, which the outfit paints in `trim`, while the overalls keep
    // the body colour.
    l.sleeve = l.trim;
    l.facing = 1;
    l.hipY = 33, l.shoulderY = 62, l.headY = 80, l.headRx = 14, l.headRy = 15;
    l.hipHalf = 8, l.shoulderHalf = 10.5f, l.armSegment = 14, l.legWidth = 3, l.armWidth = 2.8f, l.eyeSize = 0.9f;
    l.outfit = [](FigurePainter& f) {
        const Look& k = f.look;
        // The shirt shows above the bib of the overalls.
        f.canvas.paint(f.body(intersect(grow(polygon({{-k.shoulderHalf + 2.5f, k.shoulderY - 2}, {k.shoulderHalf - 2.5f, k.shoulderY - 2},
                                                      {k.shoulderHalf - 2.5f, k.shoulderY - 10}, {-k.shoulderHalf + 2.5f, k.shoulderY - 10}}),
                                             2.6f),
                                        above(k.shoulderY - 9))),
                       k.trim);
        // The shirt above is cut off at shoulderY - 9, or 53. The bib reaches 53.5 and so covers
        // the cut; moving either one alone can open a gap.
        f.part(f.body(roundBox({0, k.shoulderY - 13}, {5.5f, 4.5f}, 1.5f)), k.body, f.fine());
        for (const float s : {-1.0f, 1.0f}) {
            f.part(f.body(capsule({s * 4.5f, k.shoulderY - 10}, {s * 6.5f, k.shoulderY + 0.5f}, 1.1f)), k.body, f.fine());
            // Buttons come after the straps, whose lower ends they sit on.
            f.part(f.body(circle({s * 4.4f, k.shoulderY - 10}, 1.1f)), hex(0xffd54f), 0.5f);
        }
    };
    l.headGear = [](FigurePainter& f) {
        const Look& k = f.look;
        const float rx = k.headRx, ry = k.headRy, fx = f.faceX();
        // Two halves of a moustache, mirrored by `s` and tilted opposite ways about one shared
        // point. They are placed from `fx`, so they move with the face and not with the middle of
        // the head.
        for (const float s : {-1.0f, 1.0f})
            f.part(f.head(rotated(ellipse({fx + s * 2.4f, -5.2f}, 3.1f, 1.7f), {fx, -5.2f}, s * -14)), hex(0xd9d9d9), f.fine());
        // The hat is built from the top down: crown at 11.5, band at 7.1, brim at 5.3 for ry 15.
        // Each piece overlaps the one before, so the brim has to come last to hide the lower
        // edges.
        const Shape crown = f.head(roundBox({0, ry * 0.5f + 4}, {rx - 1.5f, 6.5f}, 5));
        f.canvas.outlined(crown, f.lit(shade(k.body, -0.1f), crown), k.outline, f.line());
        f.canvas.paint(f.head(roundBox({0, ry * 0.5f - 0.4f}, {rx - 1.6f, 1.5f}, 0.8f)), k.trim);
        const Shape brim = f.head(ellipse({0, ry * 0.5f - 2.2f}, rx + 6.5f, 3));
        f.canvas.outlined(brim, f.lit(k.body, brim), k.outline, f.line());
    };
    l.frontProp = [](FigurePainter& f) { microphone(f, kNoGlow); };
    return l;
}

Look velvet(const DemoCharacter& c) {
    Look l = base(c);
    l.hair = hex(0x2a1838);
    l.legs = hex(0x3a1e4a);
    l.shoes = l.trim;
    l.facing = 1;
    l.longSleeves = false;
    l.hipY = 31, l.shoulderY = 59, l.headY = 77, l.headRx = 14.5f, l.headRy = 15;
    l.hipHalf = 7.5f, l.shoulderHalf = 10, l.armSegment = 13.5f, l.armWidth = 2.6f, l.legWidth = 2.8f, l.eyeSize = 1.1f;
    l.behind = [](FigurePainter& f) {
        const Look& k = f.look;
        const float rx = k.headRx, ry = k.headRy;
        // Long hair behind the head: an ellipse round the skull joined to a box that falls to
        // about -28.5. Five circles of radius 4, spaced 6.09 apart along that lower edge, scallop
        // it down to -31.75.
        Shape hair = unite(ellipse({0, 2}, rx + 3, ry + 3), roundBox({0, -ry * 0.8f}, {rx + 2.5f, ry * 1.1f}, 7));
        for (int i = -2; i <= 2; ++i) hair = unite(std::move(hair), circle({i * rx * 0.42f, -ry * 1.85f}, 4));
        const Shape placed = f.head(std::move(hair));
        f.canvas.outlined(placed, f.lit(k.hair, placed), k.outline, f.line());
    };
    l.outfit = [](FigurePainter& f) {
        const Look& k = f.look;
        const Shape skirt = f.body(grow(polygon({{-k.hipHalf, k.hipY + 3}, {k.hipHalf, k.hipY + 3}, {k.hipHalf + 7, k.hipY - 13},
                                                {-k.hipHalf - 7, k.hipY - 13}}),
                                        1.5f));
        f.canvas.outlined(skirt, f.lit(k.body, skirt), k.outline, f.line());
        // The belt lies on the skirt's upper edge at hipY + 3 and has to follow it.
        f.canvas.paint(f.body(roundBox({0, k.hipY + 3}, {k.hipHalf + 1.5f, 1.3f}, 1)), k.trim);
        // Scatters five sequins by remainders instead of chance, so repeated runs draw the same
        // picture: x runs -6, -2.2, 0, 3.8, 6 while the drop below the hip cycles through 4, 7 and
        // 10.
        for (int i = 0; i < 5; ++i)
            f.canvas.paint(f.body(circle({-6.0f + i * 3.0f + (i % 2) * 0.8f, k.hipY - 4 - (i % 3) * 3.0f}, 0.7f)), shade(k.trim, 0.5f));
    };
    l.headGear = [](FigurePainter& f) {
        const Look& k = f.look;
        const float rx = k.headRx, ry = k.headRy;
        const Shape cap = intersect(ellipse({0, 1.5f}, rx + 1.5f, ry + 1.6f), above(8.5f));
        // Adds a lock hanging lower on the -x side. Intersecting it with the cap's ellipse keeps
        // the hair's outer outline smooth.
        const Shape sweep = f.head(unite(cap, intersect(ellipse({-rx * 0.5f, 8}, rx * 0.8f, 4.2f), ellipse({0, 1.5f}, rx + 1.5f, ry + 1.6f))));
        f.canvas.outlined(sweep, f.lit(k.hair, sweep), k.outline, f.line());
        f.canvas.paint(f.head(stroke(arcPoints({-2, 3}, rx * 0.9f, ry * 0.75f, 150, 75, 12), 1.2f)), k.trim);
        // Only the centre is taken through headPoint; the star's points are then added in drawing
        // units, so the earring follows the head but stays upright when the head tilts.
        const Vec2 e = f.headPoint({-rx * 0.72f, -6.5f});
        Shape star = polygon([&] {
            std::vector<Vec2> points;
            for (int i = 0; i < 10; ++i) {
                // Ten corners 36 degrees apart, starting straight up, alternate between radius 2.6
                // and 1.1, which makes five tips.
                const float a = (90 + i * 36) * 3.14159265f / 180, r = i % 2 ? 1.1f : 2.6f;
                points.push_back({e.x + r * std::cos(a), e.y + r * std::sin(a)});
            }
            return points;
        }());
        f.canvas.outlined(star, k.trim, k.outline, 0.5f);
    };
    // Full alpha switches on the halo that the other microphones go without.
    l.frontProp = [](FigurePainter& f) { microphone(f, withAlpha(f.look.trim, 1)); };
    return l;
}

// The eyes of a lit visor: short bars, arcs or crosses in light.
void visorEyes(FigurePainter& f, Vec2 centre) {
    const Rgba light = hex(0xfff3e0);
    for (const float s : {-1.0f, 1.0f}) {
        // `centre` is in head coordinates and the eyes sit 5 to either side; f.head is applied to
        // each finished shape.
        const Vec2 c{centre.x + s * 5, centre.y};
        switch (f.pose.eyes) {
        case Eyes::Open: f.canvas.paint(f.head(capsule({c.x - 1.6f, c.y}, {c.x + 1.6f, c.y}, 0.9f)), light); break;
        case Eyes::Happy:
            f.canvas.paint(f.head(stroke(arcPoints({c.x, c.y - 1}, 2, 1.8f, 20, 160, 8), 0.7f)), light);
            break;
        case Eyes::Worried:
            // `s` flips the slant, so the two bars mirror each other.
            f.canvas.paint(f.head(capsule({c.x - 1.6f, c.y - s * 0.9f}, {c.x + 1.6f, c.y + s * 0.9f}, 0.7f)), light);
            break;
        case Eyes::Crossed:
            f.canvas.paint(f.head(capsule({c.x - 1.5f, c.y - 1.5f}, {c.x + 1.5f, c.y + 1.5f}, 0.6f)), light);
            f.canvas.paint(f.head(capsule({c.x - 1.5f, c.y + 1.5f}, {c.x + 1.5f, c.y - 1.5f}, 0.6f)), light);
            break;
        }
    }
}

Look rook(const DemoCharacter& c) {
    Look l = base(c);
    l.hair = hex(0x1e1e1e);
    l.legs = hex(0x263238);
    l.shoes = l.trim;
    l.facing = 1;
    l.hipY = 23, l.shoulderY = 52, l.headY = 71, l.headRx = 16, l.headRy = 15.5f;
    l.hipHalf = 12, l.shoulderHalf = 18, l.armSegment = 12.5f, l.armWidth = 4.4f, l.legWidth = 4.2f;
    l.behind = [](FigurePainter& f) {
        // The hood is an ellipse 4.5 larger than the head, shifted 1.5 away from the face so that
        // more of it shows at the back.
        const Shape hood = f.head(ellipse({-f.look.facing * 1.5f, 1}, f.look.headRx + 4.5f, f.look.headRy + 4.5f));
        f.canvas.outlined(hood, f.lit(f.look.body, hood), f.look.outline, f.line());
    };
    l.outfit = [](FigurePainter& f) {
        const Look& k = f.look;
        f.canvas.paint(f.body(roundBox({0, k.shoulderY - 12}, {k.shoulderHalf - 1, 2.2f}, 1)), k.trim);
        f.canvas.outlined(f.body(roundBox({0, k.hipY + 4}, {8, 4}, 3)), shade(k.body, -0.18f), k.outline, f.fine());
        // The zip runs from 49 down to 22, across both the chest stripe and the pocket, and is
        // therefore painted after them.
        f.canvas.paint(f.body(capsule({0, k.shoulderY - 3}, {0, k.hipY - 1}, 0.6f)), shade(k.body, -0.45f));
    };
    l.headGear = [](FigurePainter& f) {
        const Look& k = f.look;
        const float rx = k.headRx, ry = k.headRy, fx = f.faceX();
        // The hood's rim is an open arc from -25 to 205 degrees, over the top and a little below
        // each side, leaving the chin clear.
        f.part(f.head(stroke(arcPoints({-k.facing * 1.5f, 0.5f}, rx + 1.8f, ry + 1.8f, -25, 205, 24), 2.4f)), shade(k.body, 0.08f));
        const Shape visor = f.head(roundBox({fx, 2}, {rx * 0.78f, 3.6f}, 3.4f));
        // Fills are evaluated in drawing coordinates, so the gradient takes its ends from the
        // visor's box after f.head has placed it. Fixed head coordinates would slide off the visor
        // as the head moves.
        f.canvas.outlined(visor, vertical(shade(k.trim, 0.25f), shade(k.trim, -0.25f), visor.box.y1, visor.box.y0), k.outline, f.line());
        // Eyes go on after the visor, which would otherwise cover them, and the glint follows as
        // the top layer.
        visorEyes(f, {fx, 2});
        f.canvas.paint(f.head(capsule({fx - rx * 0.55f, 4.2f}, {fx - rx * 0.2f, 4.2f}, 0.5f)), kWhite, 0.7f);
    };
    l.frontProp = [](FigurePainter& f) { microphone(f, kNoGlow); };
    return l;
}

} // namespace

// The ids are matched exactly. A new singer needs a function above and a line here, or the throw
// at the end stops the run.
Look characterLook(const DemoCharacter& character) {
    if (character.id == "kit") return kit(character);
    if (character.id == "juno") return juno(character);
    if (character.id == "bram") return bram(character);
    if (character.id == "velvet") return velvet(character);
    if (character.id == "rook") return rook(character);
    throw std::runtime_error("no look for character " + character.id);
}

} // namespace demo
