#pragma once
#include "tools/demo/ArtCanvas.h"

#include <functional>

namespace demo {

enum class Eyes { Open, Happy, Worried, Crossed };
enum class Mouth { Smile, Open, Wide, Round, Wavy, Frown };

// One drawn moment of a singer. Lengths are drawing units, angles degrees; hands are
// where they reach in the upper body's frame, before it bobs and leans.
struct Pose {
    float bob = 0;     // the upper body up (+) or down
    float crouch = 0;  // the hips lowered, knees bending
    float lean = 0;    // the upper body turned about the hips, + towards the left
    float headTilt = 0;
    float stance = 1;  // how far apart the feet stand
    Vec2 frontHand{0, 0}, backHand{0, 0};
    Eyes eyes = Eyes::Open;
    Mouth mouth = Mouth::Smile;
    float lookUp = 0;  // pupils up (+) or down, -1 .. 1
    bool sweat = false;
    bool musicNote = false;
    float noteRise = 0;
};

class FigurePainter;
using Extra = std::function<void(FigurePainter&)>;

// What makes a singer look like themselves: colours, proportions and their own pieces.
struct Look {
    Rgba body, trim, skin, hair, legs, shoes, sleeve;
    Rgba outline = hex(0x1d1530);
    float hipY = 22, shoulderY = 46, headY = 64;
    float headRx = 16, headRy = 15;
    float hipHalf = 9, shoulderHalf = 12;
    float legWidth = 3.4f, armWidth = 3.2f, armSegment = 12;
    float eyeSize = 1;
    bool longSleeves = true;
    // -1 faces left, 1 right, 0 the viewer.
    int facing = 1;
    Extra behind;    // before everything (long hair, the back of a hood)
    Extra backProp;  // held in the back hand
    Extra outfit;    // over the torso
    Extra headGear;  // over the face (fringe, hat, hood, visor)
    Extra frontProp; // held in the front hand, drawn last
};

// The side the front arm is on: the facing side, the right for a singer facing the viewer.
inline float frontSideOf(const Look& look) { return look.facing != 0 ? static_cast<float>(look.facing) : 1.0f; }
// Where an arm joins the body in the upper body's frame; `side` +1 is the right of the picture.
Vec2 shoulderOf(const Look& look, float side);
// The mouth in the upper body's frame, before the head tilts.
Vec2 mouthOf(const Look& look);

// Paints one look in one pose with its feet at the canvas's drawing origin.
class FigurePainter {
public:
    FigurePainter(ArtCanvas& canvas, const Look& look, const Pose& pose) : canvas(canvas), look(look), pose(pose) {}

    void draw();
    // Only the head, for the health-bar icons.
    void drawHead();

    // A point or shape of the upper body's frame where the pose puts it.
    Vec2 bodyPoint(Vec2 p) const;
    Shape body(Shape s) const;
    // The same for the head's frame (origin at the head's centre, tilted with it).
    Shape head(Shape s) const;
    Vec2 headPoint(Vec2 p) const;
    // Where the face's features are centred across the head.
    float faceX() const { return look.facing * look.headRx * 0.2f; }
    // The mouth in the head's frame.
    Vec2 mouthPoint() const { return mouthOf(look) - Vec2{0, look.headY}; }
    Vec2 frontHandPoint() const { return hand(true); }
    Vec2 backHandPoint() const { return hand(false); }
    // The outline width of the big shapes and of the small ones.
    static constexpr float kLine = 1.3f, kFine = 0.8f;
    float line() const { return kLine; }
    float fine() const { return kFine; }
    void part(const Shape& s, Rgba fill, float width = kLine) { canvas.outlined(s, fill, look.outline, width); }
    // A fill lit from above.
    Fill lit(Rgba c, const Shape& s) const;

    ArtCanvas& canvas;
    const Look& look;
    const Pose& pose;

private:
    Vec2 hand(bool front) const;
    void drawArm(bool front);
    void drawLegs();
    void drawTorso();
    void drawHeadShape();
    void drawFace();
    void drawExtras();
};

} // namespace demo
