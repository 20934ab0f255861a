#pragma once
#include "core/DoTrigger.h"
#include "engine/ClipPlayer.h"
#include "engine/Ref.h"

#include <vector>

namespace tap {

// Plays clip animations: all of them, or a few picked at random. Template fields:
// "animations": ["#/Path", null, ...] (objects carrying a ClipPlayer), "numAnimationRandom".
class AnimationClipTrigger : public DoTrigger {
public:
    void readFields(const eng::FieldReader& fields) override;
    // Unset or destroyed entries are neither played nor counted, on either path. A random
    // count above the number of live entries is lowered to it for good.
    void Trigger() override;

    std::vector<eng::Ref<eng::ClipPlayer>> animations;
    int numAnimationRandom = 0;
};

} // namespace tap
