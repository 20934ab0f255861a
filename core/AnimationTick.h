#pragma once
#include "core/AnimationTrigger.h"
#include "core/ITickable.h"

namespace tap {

// Sets its animators' trigger on every beat; same template fields as AnimationTrigger.
class AnimationTick : public AnimationTrigger, public ITickable {
public:
    void Tick(int bpm) override;
};

} // namespace tap
