#pragma once
#include "engine/Component.h"
#include "engine/Vec.h"

namespace eng {

// Scales its canvas with the screen: the reference resolution fills the width
// (match 0), the height (match 1) or a mix, on a log scale:
//   scale = 2 ^ lerp(log2(w / refW), log2(h / refH), match)
// Template type "CanvasScaler", fields "referenceResolution" ([w, h]), "match".
class CanvasScaler : public Component {
public:
    // Makes the type known to templates; calling it again does nothing.
    static void registerType();

    Vec2 referenceResolution() const { return reference_; }
    void setReferenceResolution(Vec2 r) { reference_ = r; }
    float match() const { return match_; }
    // Clamped to 0..1.
    void setMatch(float m);

    // Screen pixels per canvas unit on a screen of this size; 1 when either size is not positive.
    float scaleFactor(Vec2 screen) const;

    void readFields(const FieldReader& fields) override;

private:
    Vec2 reference_{640, 1137.7778f};
    float match_ = 0;
};

} // namespace eng
