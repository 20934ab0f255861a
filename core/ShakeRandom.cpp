/*
 * Plays a looping sequence of a wait followed by a rotation shake on the component's object. The
 * fields must be read before onStart, which builds the whole sequence from them once; later
 * changes to the fields do not reach it.
 */
#include "core/ShakeRandom.h"

#include "engine/Engine.h"
#include "engine/FieldValues.h"
#include "engine/TweenKinds.h"
#include "engine/Tweens.h"

#include <cmath>

namespace tap {
namespace {

// A finite count: with the default fields one loop takes 4 to 7 seconds, so the shaking ends after
// 4000 to 7000 seconds.
constexpr int kLoops = 1000;

} // namespace

void ShakeRandom::readFields(const eng::FieldReader& fields) {
    eng::readField(fields, object(), "minTime", minTime);
    eng::readField(fields, object(), "maxTime", maxTime);
    eng::readField(fields, object(), "timeShake", timeShake);
    const eng::JsonNode strength = fields.node()["strengthRotate"];
    if (!strength.exists()) return;
    const auto axis = [&](std::size_t i) { return strength[i].isNumber() && std::isfinite(strength[i].asDouble()); };
    // All or nothing: one bad element keeps the whole previous vector and logs a warning.
    if (strength.isArray() && strength.size() == 3 && axis(0) && axis(1) && axis(2))
        strengthRotate = {strength[0].asFloat(), strength[1].asFloat(), strength[2].asFloat()};
    else
        eng::warnBadField(fields, object(), "strengthRotate", "[x, y, z]");
}

void ShakeRandom::onStart() {
    interval_ = engine().random().range(minTime, maxTime);
    const eng::ShakeSettings shake{.strength = strengthRotate.z, .vibrato = 10, .randomness = 90, .fadeOut = true};
    eng::Sequence sequence({.loops = kLoops, .id = this});
    sequence.appendInterval(interval_).append(eng::shakeRotation(object(), timeShake, shake));
    eng::tweens(engine()).play(std::move(sequence));
}

// The sequence carries this component as its id, so it can be stopped here before it outlives the
// object it turns.
void ShakeRandom::onDestroy() { eng::tweens(engine()).killId(this); }

} // namespace tap
