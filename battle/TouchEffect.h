#pragma once
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Ref.h"

#include <vector>

namespace eng {
class ParticleSystem;
}

namespace tap {

class DoTrigger;

// The hit effect the battle places on good hits and during holds, coloured by lane.
// Template fields "particle" ("#/Path", optional), "colorLane" (a list of [r, g, b(, a)]),
// "listTrigger" (a list of "#/Path" to triggers, one per lane) and "time" (seconds until the
// battle takes the effect back, default 1). Lanes beyond either list get no colour or trigger.
class TouchEffect : public eng::Component {
public:
    eng::Ref<eng::ParticleSystem> particle;
    std::vector<eng::Color> colorLane;
    std::vector<eng::Ref<DoTrigger>> listTrigger;
    float time = 1;

    void readFields(const eng::FieldReader& fields) override;

    void Play(int lane);
    void SetColorId(int lane);
};

} // namespace tap
