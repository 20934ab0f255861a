#include "core/RotationLoop.h"

#include "engine/Engine.h"
#include "engine/FieldValues.h"
#include "engine/TweenKinds.h"
#include "engine/Tweens.h"

namespace tap {
namespace {

// Turns before the spin stops; hours of play at any usable loop time.
constexpr int kLoops = 10000;

} // namespace

void RotationLoop::readFields(const eng::FieldReader& fields) {
    eng::readField(fields, object(), "timePerLoop", timePerLoop);
}

void RotationLoop::onStart() {
    eng::tweens(engine()).play(
        eng::rotateZBy(object(), 360, timePerLoop, {.ease = eng::Ease::Linear, .loops = kLoops}));
}

} // namespace tap
