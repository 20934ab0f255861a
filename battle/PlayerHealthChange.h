#pragma once
#include "core/DoTrigger.h"
#include "engine/Ref.h"

namespace tap {

// One health range of a scripted health counter and what fires while health is inside it
// (both bounds included).
struct PlayerHealthChange {
    int minHealth = 0;
    int maxHealth = 0;
    eng::Ref<DoTrigger> animationTrigger;
};

} // namespace tap
