#include "core/MovingLoopBase.h"

#include "engine/Engine.h"
#include "engine/FieldValues.h"

#include <cmath>

namespace tap {

void MovingLoopBase::readFields(const eng::FieldReader& fields) {
    eng::readField(fields, object(), "range", range);
    eng::readField(fields, object(), "speed", speed);
}

void MovingLoopBase::onEnable() {
    // A speed of 0 holds still, so there is no phase to scale by it.
    const auto picked = static_cast<float>(engine().random().value01());
    phase_ = speed != 0 ? picked / speed : 0;
    if (engine().random().range(0, 2) == 0) speed = -speed;
}

void MovingLoopBase::onStep() {
    if (speed == 0) return;
    const double t = engine().time().time();
    placeAt(range * static_cast<float>(std::cos((t + phase_) * speed)));
}

} // namespace tap
