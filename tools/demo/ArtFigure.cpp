/*
 * Paints a singer from simple shapes, given a Look for the proportions and a Pose for the moment.
 * Pieces are laid out in the frame of an upright body or of the head, and body(), head() and their
 * point versions move them to where the pose puts them. Feet are placed directly on the ground, so
 * the legs absorb the difference when the hips move. What is painted later covers what came
 * before, which makes the order of calls in draw() the layering of the figure.
 */
#include "tools/demo/ArtFigure.h"

#include <algorithm>
#include <cmath>

namespace demo {
namespace {

float len(Vec2 v) { return std::hypot(v.x, v.y); }

const Rgba kWhite = hex(0xffffff);
const Rgba kMouth = hex(0x6b1d2a);
const Rgba kTongue = hex(0xf2778f);
const Rgba kBlush = hex(0xff7a8a);
const Rgba kSweat = hex(0x8fd8ff);

// The elbow or knee between `from` and `to` for two segments of `segment` units, bent
// towards `side` (a direction across the limb).
Vec2 joint(Vec2 from, Vec2 to, float segment, Vec2 side) {
    const Vec2 d = to - from;
    const float distance = len(d);
    const Vec2 mid = (from + to) * 0.5f;
    // With both ends in one place the limb has no direction to bend across, and dividing by the
    // distance would fail.
    if (distance <= 0) return mid + side * segment;
    // Half the distance and one segment form a right triangle: segments of 12 with ends 20 apart
    // bend out by sqrt(144 - 100), about 6.6. Ends too far apart clamp to 0, a straight limb.
    const float h = std::sqrt(std::max(0.0f, segment * segment - distance * distance / 4));
    Vec2 across{-d.y / distance, d.x / distance};
    // A line has two perpendiculars; this keeps the one that points to the wanted side.
    if (across.x * side.x + across.y * side.y < 0) across = across * -1;
    return mid + across * h;
}

} // namespace

// Moves first, then turns about the lowered hips. With hipY 22 and crouch 5 both the hip point and
// the pivot are at 17, so leaning leaves the hips in place when there is no bob.
Vec2 FigurePainter::bodyPoint(Vec2 p) const {
    return turned(p + Vec2{0, pose.bob - pose.crouch}, {0, look.hipY - pose.crouch}, pose.lean);
}

// Must apply the same steps as bodyPoint, or shapes would drift away from points computed with it,
// such as hands and shoulders.
Shape FigurePainter::body(Shape s) const {
    return rotated(moved(std::move(s), {0, pose.bob - pose.crouch}), {0, look.hipY - pose.crouch}, pose.lean);
}

// The head tilts about a point near its lower edge, not its centre: with the default look that is
// 64 - 12 = 52. The body's own movement is applied after the tilt.
Vec2 FigurePainter::headPoint(Vec2 p) const {
    return bodyPoint(turned(p + Vec2{0, look.headY}, {0, look.headY - look.headRy * 0.8f}, pose.headTilt));
}

Shape FigurePainter::head(Shape s) const {
    return body(rotated(moved(std::move(s), {0, look.headY}), {0, look.headY - look.headRy * 0.8f}, pose.headTilt));
}

// The gradient spans the shape's bounding box, so pass the shape already posed; the light then
// still comes from above when the body leans.
Fill FigurePainter::lit(Rgba c, const Shape& s) const {
    return vertical(shade(c, 0.16f), shade(c, -0.2f), s.box.y1, s.box.y0);
}

// Set in from the torso's corner by a share of the arm's width, so thicker arms still start inside
// the body. The default look gives 10.08 across and 43.12 up.
Vec2 shoulderOf(const Look& look, float side) {
    return {side * (look.shoulderHalf - look.armWidth * 0.6f), look.shoulderY - look.armWidth * 0.9f};
}

// One unit further towards the facing side than faceX(), so a turned singer's mouth sits slightly
// ahead of the eyes. A singer facing the viewer has it in the middle.
Vec2 mouthOf(const Look& look) {
    return {look.facing * (look.headRx * 0.2f + 1), look.headY - look.headRy * 0.45f};
}

Vec2 FigurePainter::hand(bool front) const {
    const Vec2 s = shoulderOf(look, front ? frontSideOf(look) : -frontSideOf(look));
    Vec2 reach = (front ? pose.frontHand : pose.backHand) - s;
    // Slightly less than two segments, so a stretched arm keeps a hint of elbow. With segments of
    // 12 the limit is 23.52, and a reach of (23, 7), about 24.04 long, is shortened along its own
    // direction.
    const float most = look.armSegment * 1.96f;
    if (len(reach) > most) reach = reach * (most / len(reach));
    // The reach is limited before posing; moving and turning keep lengths, so the limit still
    // holds afterwards.
    return bodyPoint(s + reach);
}

void FigurePainter::drawArm(bool front) {
    const Vec2 s = bodyPoint(shoulderOf(look, front ? frontSideOf(look) : -frontSideOf(look)));
    const Vec2 h = hand(front);
    const Vec2 d = h - s;
    // Elbows point down, or out when the arm is raised.
    Vec2 side{-d.y, d.x};
    // Either perpendicular of the arm would do for joint(); flipping it when it points up makes
    // the elbow hang.
    if (side.y > 0) side = side * -1;
    const Vec2 e = joint(s, h, look.armSegment, side);
    const Rgba sleeve = look.sleeve;
    part(capsule(s, e, look.armWidth), sleeve);
    part(capsule(e, h, look.armWidth * 0.9f), look.longSleeves ? sleeve : look.skin);
    // The hand goes last to cover the end of the forearm.
    part(circle(h, look.armWidth * 1.1f), look.skin);
}

void FigurePainter::drawLegs() {
    const int side = look.facing;
    for (const float x : {-1.0f, 1.0f}) {
        const Vec2 hip = bodyPoint({x * look.hipHalf * 0.5f, look.hipY - 3});
        // The foot skips bodyPoint, so it stays on the ground while the hip follows the pose; a
        // crouch shortens the distance and the knee bends.
        const Vec2 foot{x * (look.hipHalf * 0.55f + 2) * pose.stance, 3.2f};
        // Two segments are 1.04 times the standing height, 16.4 against 15.8 for the default look,
        // so even a straight stance has a slight bend.
        const float segment = (look.hipY - 3 - 3.2f) * 0.52f;
        // Knees bend towards the facing side, or outwards, one to each side, when the singer faces
        // the viewer.
        const Vec2 knee = joint(hip, foot, segment, {side != 0 ? static_cast<float>(side) : x, 0});
        part(capsule(hip, knee, look.legWidth), look.legs);
        part(capsule(knee, foot, look.legWidth * 0.92f), look.legs);
        const Shape shoe = ellipse({foot.x + side * 2.2f, 2.6f}, 5.2f, 3.0f);
        part(shoe, look.shoes);
        canvas.paint(ellipse({foot.x + side * 2.2f, 1.2f}, 4.6f, 1.1f), shade(look.shoes, -0.35f));
    }
    // Painted after the legs to cover where they begin.
    const Shape hips = body(roundBox({0, look.hipY - 1.5f}, {look.hipHalf + 0.5f, 5}, 4));
    part(hips, look.legs);
}

void FigurePainter::drawTorso() {
    const float b = look.hipY - 3, t = look.shoulderY - 2;
    // The corners are set in by 2.5 and the shape then grown by 3, which rounds them and ends
    // about half a unit outside the look's half widths.
    const Shape torso = body(grow(polygon({{-look.hipHalf + 2.5f, b},
                                           {look.hipHalf - 2.5f, b},
                                           {look.shoulderHalf - 2.5f, t},
                                           {-look.shoulderHalf + 2.5f, t}}),
                                  3));
    canvas.outlined(torso, lit(look.body, torso), look.outline, line());
}

void FigurePainter::drawHeadShape() {
    const float rx = look.headRx, ry = look.headRy;
    // The neck belongs to the body, so it doesn't tilt with the head; the skull painted later
    // hides its upper end.
    part(body(capsule({faceX() * 0.3f, look.shoulderY - 2}, {faceX() * 0.3f, look.headY - ry * 0.6f}, 3.2f)),
         shade(look.skin, -0.12f));
    for (const int s : {-1, 1}) {
        if (look.facing == s) continue;  // the ear on the far side is hidden
        // Facing the viewer, ears sit at both edges of the skull. On a turned head the one left
        // moves in from the edge, to 11.2 units behind the centre for a headRx of 16.
        const float x = look.facing == 0 ? s * rx * 0.95f : -look.facing * rx * 0.7f;
        const Shape ear = head(ellipse({x, -1}, 3.2f, 4));
        part(ear, look.skin);
        canvas.paint(head(ellipse({x, -1}, 1.4f, 2.2f)), shade(look.skin, -0.2f));
    }
    const Shape skull = head(ellipse({0, 0}, rx, ry));
    canvas.outlined(skull, lit(look.skin, skull), look.outline, line());
}

void FigurePainter::drawFace() {
    const float fx = faceX(), ex = look.headRx * 0.34f, es = look.eyeSize;
    const Rgba brow = shade(look.hair, -0.35f);
    const float dirSign = frontSideOf(look);
    for (const int s : {-1, 1}) {
        // The far eye of a turned head looks narrower.
        const float squeeze = look.facing == 0 || s == look.facing ? 1.0f : 0.84f;
        const Vec2 c{fx + s * ex, 1.5f};
        switch (pose.eyes) {
        case Eyes::Open:
        case Eyes::Worried: {
            const float rx = 2.7f * es * squeeze, ry = (pose.eyes == Eyes::Worried ? 3.0f : 3.6f) * es;
            canvas.outlined(head(ellipse(c, rx, ry)), kWhite, look.outline, fine());
            // The pupils shift towards the front side and follow lookUp; the highlight is placed
            // from the pupil, so it moves along.
            const Vec2 pupil{c.x + dirSign * 0.6f * es, c.y - 0.3f + pose.lookUp * 1.1f * es};
            const float pr = pose.eyes == Eyes::Worried ? 0.75f : 1.0f;
            canvas.paint(head(ellipse(pupil, 1.7f * es * squeeze * pr, 2.3f * es * pr)), look.outline);
            canvas.paint(head(circle({pupil.x - 0.5f * es, pupil.y + 0.8f * es}, 0.7f * es)), kWhite);
            break;
        }
        case Eyes::Happy:
            canvas.paint(head(stroke(arcPoints({c.x, c.y - 0.8f}, 2.5f * es * squeeze, 2.4f * es, 20, 160, 10), 0.75f)),
                         look.outline);
            break;
        case Eyes::Crossed:
            canvas.paint(head(capsule({c.x - 2, c.y - 2}, {c.x + 2, c.y + 2}, 0.75f)), look.outline);
            canvas.paint(head(capsule({c.x - 2, c.y + 2}, {c.x + 2, c.y - 2}, 0.75f)), look.outline);
            break;
        }
        // Brows: level and calm, raised inside when worried.
        const float inner = pose.eyes == Eyes::Worried || pose.eyes == Eyes::Crossed ? 1.6f : 0.2f;
        // The inner end is the one nearer the middle of the face. For eyeSize 1 a calm brow has
        // both ends 5.2 above the eye; a worried one lifts the inner end to 6.6.
        const Vec2 in{c.x - s * 2.0f * es, c.y + 5.0f * es + inner}, out{c.x + s * 2.4f * es, c.y + 5.2f * es};
        canvas.paint(head(capsule(in, out, 0.8f)), brow);
        canvas.paint(head(ellipse({fx + s * ex * 1.3f, -3.6f}, 2.6f, 1.3f)), kBlush, 0.45f, 0.9f);
    }
    canvas.paint(head(stroke(arcPoints({fx + dirSign * 2.0f, -1.6f}, 1.1f, 1.0f, 200, 340, 8), 0.5f)),
                 shade(look.skin, -0.35f));

    const Vec2 m = mouthPoint();
    switch (pose.mouth) {
    case Mouth::Smile:
        // The lower part of an ellipse whose centre is raised, so the corners turn up. The frown
        // below uses the upper part of a lowered one.
        canvas.paint(head(stroke(arcPoints({m.x, m.y + 1.8f}, 3.0f, 2.2f, 205, 335, 10), 0.65f)), look.outline);
        break;
    case Mouth::Frown:
        canvas.paint(head(stroke(arcPoints({m.x, m.y - 1.6f}, 2.6f, 1.8f, 25, 155, 10), 0.65f)), look.outline);
        break;
    case Mouth::Wavy:
        canvas.paint(head(stroke({{m.x - 3, m.y}, {m.x - 1.5f, m.y + 0.9f}, {m.x, m.y}, {m.x + 1.5f, m.y + 0.9f},
                                  {m.x + 3, m.y}},
                                 0.6f)),
                     look.outline);
        break;
    case Mouth::Open:
    case Mouth::Wide:
    case Mouth::Round: {
        const bool wide = pose.mouth == Mouth::Wide, round = pose.mouth == Mouth::Round;
        const float rx = round ? 2.0f : wide ? 3.9f : 3.2f, ry = round ? 2.6f : wide ? 3.6f : 2.6f;
        Shape mouth = ellipse({m.x, m.y - (round ? 0.6f : 0.4f)}, rx, ry);
        // Cuts the top flat like an upper lip. The cut is horizontal in the head's frame, so it
        // has to come before head() tilts the shape.
        if (!round) mouth = intersect(std::move(mouth), below(m.y + ry * 0.35f - 0.4f));
        canvas.outlined(head(mouth), kMouth, look.outline, fine());
        // The tongue is kept within the mouth's ellipse shrunk by 0.2, so it stays off the
        // outline. Its top is a quarter of ry below the mouth's centre, under the flat cut.
        canvas.paint(intersect(head(ellipse({m.x, m.y - 0.4f - ry * 0.7f}, rx * 0.7f, ry * 0.45f)),
                               head(grow(ellipse({m.x, m.y - (round ? 0.6f : 0.4f)}, rx, ry), -0.2f))),
                     kTongue);
        break;
    }
    }
}

void FigurePainter::drawExtras() {
    const float dirSign = frontSideOf(look);
    if (pose.sweat) {
        // Only the centre follows the head; the drop itself is built around it in picture
        // directions and stays upright. It sits on the back of the head, the note in front of the
        // face.
        const Vec2 c = headPoint({-dirSign * look.headRx * 0.85f, 4});
        const Shape drop = unite(circle(c, 2.1f), polygon({{c.x - 1.9f, c.y + 0.8f}, {c.x + 1.9f, c.y + 0.8f}, {c.x, c.y + 5}}));
        canvas.outlined(drop, kSweat, look.outline, fine());
        canvas.paint(circle({c.x - 0.7f, c.y + 0.3f}, 0.6f), kWhite);
    }
    if (pose.musicNote) {
        const Vec2 c = headPoint({dirSign * (look.headRx + 8), 5 + pose.noteRise});
        const Shape note = unite(unite(rotated(ellipse(c, 2.4f, 1.7f), c, 20), capsule({c.x + 2, c.y + 0.6f}, {c.x + 2, c.y + 8}, 0.55f)),
                                 capsule({c.x + 2, c.y + 8}, {c.x + 4.6f, c.y + 5.6f}, 0.8f));
        canvas.outlined(note, look.trim, look.outline, fine());
    }
}

// The shadow is not posed, so it stays on the ground while the body bobs. The back arm precedes
// legs and torso, which cover it, and the front arm follows the face so that a hand can pass
// before the mouth.
void FigurePainter::draw() {
    canvas.paint(ellipse({0, 1}, look.hipHalf * 2 + 6, 3.2f), hex(0x000000), 0.28f, 1.5f);
    if (look.behind) look.behind(*this);
    drawArm(false);
    if (look.backProp) look.backProp(*this);
    drawLegs();
    drawTorso();
    if (look.outfit) look.outfit(*this);
    drawHeadShape();
    drawFace();
    if (look.headGear) look.headGear(*this);
    drawExtras();
    drawArm(true);
    if (look.frontProp) look.frontProp(*this);
}

// Repeats the head's part of draw() in the same order; a change to the layering there belongs here
// too.
void FigurePainter::drawHead() {
    if (look.behind) look.behind(*this);
    drawHeadShape();
    drawFace();
    if (look.headGear) look.headGear(*this);
    drawExtras();
}

} // namespace demo
