/*
 * Turns a screen size into a canvas scale by blending the width and height ratios as logarithms.
 */
#include "engine/CanvasScaler.h"

#include "engine/ComponentTypes.h"
#include "engine/FieldValues.h"

#include <algorithm>
#include <cmath>

namespace eng {

void CanvasScaler::registerType() {
    static const bool registered = (ComponentTypes::add<CanvasScaler>("CanvasScaler"), true);
    (void)registered;
}

void CanvasScaler::setMatch(float m) { match_ = std::clamp(m, 0.0f, 1.0f); }

float CanvasScaler::scaleFactor(Vec2 screen) const {
    // Keeps zero and negative sizes away from the divisions and logarithms.
    if (screen.x <= 0 || screen.y <= 0 || reference_.x <= 0 || reference_.y <= 0) return 1;
    const float byWidth = std::log2(screen.x / reference_.x);
    const float byHeight = std::log2(screen.y / reference_.y);
    // Reference 100 x 100 on a 200 x 800 screen gives logs 1 and 3; match 0.5 blends them to 2, so
    // the scale is 4.
    return std::exp2(byWidth + (byHeight - byWidth) * match_);
}

void CanvasScaler::readFields(const FieldReader& fields) {
    readField(fields, object(), "referenceResolution", reference_);
    // Read into a copy so the value passes through setMatch and its clamp.
    float match = match_;
    if (readField(fields, object(), "match", match)) setMatch(match);
}

} // namespace eng
