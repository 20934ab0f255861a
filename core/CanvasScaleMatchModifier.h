#pragma once
#include "engine/CanvasScaler.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vec.h"

namespace tap {

// Makes the canvas scaler on the same object keep the whole reference layout on screen:
// phones as narrow as 9:16 or narrower match the width, wider screens match the height.
// Template type "CanvasScaleMatchModifier", field "referenceSize" ([w, h]).
class CanvasScaleMatchModifier : public eng::Component {
public:
    eng::Vec2 referenceSize{640, 1137.7778f};
    float lastWidth = 0;
    eng::Ref<eng::CanvasScaler> scaler;

    // The screen in pixels; (0, 0) with no engine.
    static eng::Vec2 GetScreenSize();
    // Sets the match weight when the screen width changed since the last call, then lays
    // out every canvas again.
    void ApplyMatch();

    void readFields(const eng::FieldReader& fields) override;

protected:
    void onWake() override;
};

} // namespace tap
