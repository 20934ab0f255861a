#pragma once
#include "core/DoTrigger.h"
#include "engine/Animator.h"
#include "engine/Ref.h"

#include <string>
#include <vector>

namespace tap {

// Sets one trigger parameter on a list of animators. Template fields:
// "animators": ["#/Path", ...] (objects carrying an Animator), "triggerName".
class AnimationTrigger : public DoTrigger {
public:
    void readFields(const eng::FieldReader& fields) override;
    // Animators that lack the parameter are skipped without a word: one list may mix rigs.
    void Trigger() override;

    std::vector<eng::Ref<eng::Animator>> animators;
    std::string triggerName;
};

} // namespace tap
