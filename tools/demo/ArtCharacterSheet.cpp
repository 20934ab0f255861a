/*
 * Draws the frames of a singer's atlas: idle, sing, hold and miss poses plus two head icons. Small
 * functions turn a Look and a frame or arrow into a Pose, FigurePainter paints that pose on a
 * fresh canvas, and writeCharacterSheet names the pictures and writes them together at the end.
 * Poses are built from the look's own shoulders, hips and mouth, so one set of offsets serves
 * singers of different proportions. The name functions are shared with other code that refers to
 * the frames, so both sides must keep using them.
 */
#include "tools/demo/ArtCharacterSheet.h"

#include "tools/demo/ArtAtlas.h"
#include "tools/demo/ArtCharacterLooks.h"
#include "tools/demo/ArtFigure.h"

#include <array>

namespace demo {
namespace {

// A pose frame: 112 x 128 drawing units, the feet 4 units above the bottom edge.
constexpr float kScale = 3.5f;
// These are 112 and 128 units times kScale (112 x 3.5 = 392, 128 x 3.5 = 448), so the three
// constants change together.
constexpr int kFrameWidth = 392, kFrameHeight = 448;
constexpr int kIconSize = 150;
constexpr float kIconScale = 2.8f;

// The order must match kDirectionNames, because writeCharacterSheet casts a direction index
// straight to this type.
enum class Arrow { Left, Down, Up, Right };

// Puts the hands given by the picture's sides into the front and back hands.
void hands(const Look& l, Pose& p, Vec2 left, Vec2 right) {
    // A singer facing left has the left arm in front, so the two hands swap roles.
    const bool rightIsFront = frontSideOf(l) > 0;
    p.frontHand = rightIsFront ? right : left;
    p.backHand = rightIsFront ? left : right;
}

// The frame indexes the tables unchecked and must be below kIdleFrames. Values rise to frame 2 and
// come halfway back in frame 3, so the loop closes without a jump.
Pose idlePose(const Look& l, int frame) {
    static constexpr std::array<float, kIdleFrames> crouch{2.6f, 1.2f, 0, 0.8f}, bob{-0.6f, 0, 1.0f, 0.4f},
        lift{0, 0.5f, 1, 0.5f};
    Pose p;
    p.crouch = crouch[frame];
    p.bob = bob[frame];
    p.headTilt = frontSideOf(l) * (frame == 2 ? 2.0f : frame == 0 ? -1.0f : 0.5f);
    const Vec2 ls = shoulderOf(l, -1), rs = shoulderOf(l, 1);
    if (l.facing == 0) {
        // Relative to the shoulders the hands go from 16 units below in frame 0, through 1 below,
        // to 14 above in frame 2.
        const float y = -16 + 30 * lift[frame];
        hands(l, p, ls + Vec2{-6, y}, rs + Vec2{6, y});
    } else {
        const float f = frontSideOf(l);
        // Seen from the side, the front hand stays raised before the chest and the back hand rests
        // near the hip; neither depends on the frame.
        const Vec2 front = shoulderOf(l, f) + Vec2{f * 4, -13}, back{shoulderOf(l, -f).x - f * 3, l.hipY + 2};
        hands(l, p, f > 0 ? back : front, f > 0 ? front : back);
    }
    return p;
}

// A pose reaching towards an arrow; `k` exaggerates or calms it.
Pose singPose(const Look& l, Arrow a, float k) {
    Pose p;
    const Vec2 ls = shoulderOf(l, -1), rs = shoulderOf(l, 1);
    const float f = frontSideOf(l);
    // Up and Down leave this at 0, which the hand choice at the end relies on to tell them from
    // the sideways arrows.
    const float towards = a == Arrow::Left ? -1.0f : a == Arrow::Right ? 1.0f : 0.0f;
    if (a == Arrow::Up) {
        p.bob = 3 * k;
        p.lookUp = 1;
        p.stance = 0.9f;
        p.headTilt = f * 7 * k;
    } else if (a == Arrow::Down) {
        p.crouch = 5 * k;
        p.lookUp = -1;
        p.stance = 1.35f;
        p.headTilt = -f * 7 * k;
    } else {
        // A positive lean turns left, hence the minus: Right with k = 1 leans -8 degrees.
        p.lean = -towards * 8 * k;
        p.headTilt = towards * 3 * k;
    }
    // Hand targets don't scale with k, so accent, settled and miss poses reach for the same points
    // and differ in body and head.
    if (l.facing == 0) {
        switch (a) {
        case Arrow::Left: hands(l, p, ls + Vec2{-23, 7}, rs + Vec2{12, 18}); break;
        case Arrow::Right: hands(l, p, ls + Vec2{-12, 18}, rs + Vec2{23, 7}); break;
        case Arrow::Up: hands(l, p, ls + Vec2{-10, 22}, rs + Vec2{10, 22}); break;
        case Arrow::Down: hands(l, p, ls + Vec2{-13, -19}, rs + Vec2{13, -19}); break;
        }
        return p;
    }
    // Singers with a microphone hold it out towards the side they face, else at the mouth
    // while the other arm shows the arrow.
    const Vec2 front = shoulderOf(l, f), back = shoulderOf(l, -f);
    const Vec2 atMouth = mouthOf(l) + Vec2{f * 8, -13};
    Vec2 frontHand = atMouth, backHand = back + Vec2{f * 6, -14};
    // Both values are exactly -1, 0 or 1, so comparing floats is sound. An arrow on the facing
    // side moves the front hand; the others leave it at the mouth and move the back one.
    if (towards == f) frontHand = front + Vec2{f * 23, 7};
    else if (towards == -f) backHand = back + Vec2{-f * 23, 8};
    else if (a == Arrow::Up) backHand = back + Vec2{-f * 11, 22};
    else backHand = back + Vec2{-f * 12, -20};
    p.frontHand = frontHand;
    p.backHand = backHand;
    return p;
}

ArtCanvas frameCanvas() { return ArtCanvas(kFrameWidth, kFrameHeight, kScale, {kFrameWidth / 2.0f, kFrameHeight - 4 * kScale}); }

ArtCanvas drawn(const Look& look, const Pose& pose) {
    ArtCanvas c = frameCanvas();
    FigurePainter(c, look, pose).draw();
    return c;
}

ArtCanvas icon(const Look& look, const Pose& pose) {
    // The origin lies below the picture so that the head lands inside it: with headY 64 it is at
    // pixel row 79 + 179.2 = 258.2, which puts the head's centre at row 79, just under the middle.
    ArtCanvas c(kIconSize, kIconSize, kIconScale, {kIconSize / 2.0f, kIconSize / 2.0f + 4 + look.headY * kIconScale});
    FigurePainter(c, look, pose).drawHead();
    return c;
}

// A losing singer's colours: drained towards a cold grey.
Look faded(Look l) {
    const Rgba grey = hex(0x8a8fa8);
    // The look is a copy, so the caller's colours stay as they were. Legs and shoes are left out,
    // as the icon doesn't draw them.
    for (Rgba* c : {&l.body, &l.trim, &l.skin, &l.hair, &l.sleeve}) *c = mix(*c, grey, 0.45f);
    return l;
}

} // namespace

std::string idleFrame(int i) { return "idle" + std::to_string(i); }
std::string singFrame(int direction, int i) { return std::string("sing") + kDirectionNames[direction] + std::to_string(i); }
std::string holdFrame(int direction, int i) { return std::string("hold") + kDirectionNames[direction] + std::to_string(i); }
std::string missFrame(int direction) { return std::string("miss") + kDirectionNames[direction]; }
std::string characterAtlas(const std::string& id) { return "chars/" + id; }

void writeCharacterSheet(const DemoCharacter& character, const std::filesystem::path& assets) {
    const Look look = characterLook(character);
    ArtAtlas atlas(kCharacterPixelsPerUnit);
    for (int i = 0; i < kIdleFrames; ++i) atlas.add(idleFrame(i), drawn(look, idlePose(look, i)));
    for (int d = 0; d < 4; ++d) {
        const Arrow a = static_cast<Arrow>(d);
        // For Left the accent leans 10 degrees and the settled pose 8, so the note starts strong
        // and relaxes.
        Pose accent = singPose(look, a, 1.25f), settled = singPose(look, a, 1);
        accent.mouth = Mouth::Wide;
        settled.mouth = Mouth::Open;
        atlas.add(singFrame(d, 0), drawn(look, accent));
        atlas.add(singFrame(d, 1), drawn(look, settled));
        for (int i = 0; i < 2; ++i) {
            Pose hold = singPose(look, a, 1);
            hold.mouth = Mouth::Round;
            hold.eyes = Eyes::Happy;
            hold.musicNote = true;
            // Added rather than assigned, since the Up pose already has a bob: its two frames
            // stand at 3 and 4.4.
            hold.bob += 1.4f * i;
            hold.noteRise = 3.0f * i;
            atlas.add(holdFrame(d, i), drawn(look, hold));
        }
        Pose miss = singPose(look, a, 0.55f);
        miss.eyes = Eyes::Worried;
        miss.mouth = Mouth::Wavy;
        miss.sweat = true;
        // Tips the head a further 4 degrees towards the side the singer faces.
        miss.headTilt -= frontSideOf(look) * 4;
        atlas.add(missFrame(d), drawn(look, miss));
    }
    // drawHead paints no arms, so the icon poses leave the hands at their defaults.
    Pose calm;
    atlas.add("icon", icon(look, calm));
    Pose lost;
    lost.eyes = Eyes::Crossed;
    lost.mouth = Mouth::Frown;
    lost.sweat = true;
    atlas.add("iconDie", icon(faded(look), lost));
    atlas.write(assets, characterAtlas(character.id));
}

} // namespace demo
