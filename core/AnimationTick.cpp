#include "core/AnimationTick.h"

namespace tap {

void AnimationTick::Tick(int /*bpm*/) { Trigger(); }

} // namespace tap
