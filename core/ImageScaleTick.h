#pragma once
#include "core/ITickable.h"
#include "engine/Component.h"
#include "engine/Vec.h"

namespace tap {

// Pops its object's scale on every beat: out to `scale` over `time` seconds, then back to
// the scale it had when it started over as long. Template fields "scale": [x, y], "time".
class ImageScaleTick : public eng::Component, public ITickable {
public:
    void readFields(const eng::FieldReader& fields) override;
    // A beat mid-pop starts again from rest; the earlier pop's tweens run on and may overlap.
    void Tick(int bpm) override;

    eng::Vec2 scale;
    float time = 0.5f;
    eng::Vec2 restScale;

protected:
    void onStart() override;
};

} // namespace tap
