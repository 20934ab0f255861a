/*
 * Reads a list of animators and one parameter name, then on Trigger sets that parameter on the
 * animators that have it.
 */
#include "core/AnimationTrigger.h"

#include "core/GameUtils.h"
#include "engine/FieldReader.h"

namespace tap {

void AnimationTrigger::readFields(const eng::FieldReader& fields) {
    animators = fields.refs<eng::Animator>("animators");
    // A template without this key leaves triggerName as it was.
    if (const eng::JsonNode name = fields.node()["triggerName"]; name.exists()) triggerName = name.textOr();
}

void AnimationTrigger::Trigger() {
    for (const eng::Ref<eng::Animator>& animator : animators)
        if (GameUtils::HasAnimatorParameter(triggerName, animator.get())) animator->setTrigger(triggerName);
}

} // namespace tap
