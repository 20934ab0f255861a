/*
 * Plays a lane's hit effect by tinting and starting the optional particle system, then firing that
 * lane's trigger. The two lists are read from the template and indexed by lane independently, so
 * either may be shorter than the other.
 */
#include "battle/TouchEffect.h"

#include "core/DoTrigger.h"
#include "engine/FieldReader.h"
#include "engine/FieldValues.h"
#include "engine/ParticleSystem.h"

namespace tap {

void TouchEffect::readFields(const eng::FieldReader& fields) {
    particle = fields.ref<eng::ParticleSystem>("particle");
    const eng::JsonNode colors = fields.node()["colorLane"];
    if (colors.isArray()) {
        for (const eng::JsonNode& item : colors.items()) {
            if (const std::optional<eng::Color> c = eng::colorValue(item))
                colorLane.push_back(*c);
            else
                eng::warnBadField(fields, object(), "colorLane", "a list of colours");
        }
    } else if (colors.exists()) {
        eng::warnBadField(fields, object(), "colorLane", "a list of colours");
    }
    listTrigger = fields.refs<DoTrigger>("listTrigger");
    eng::readField(fields, object(), "time", time);
}

void TouchEffect::Play(int lane) {
    if (particle) {
        // The start colour is set first so that the particles of this play already carry it.
        SetColorId(lane);
        particle->play();
    }
    // The size is cast to int so that a lane of -1 compares as negative and fails the range check.
    if (lane >= 0 && lane < static_cast<int>(listTrigger.size()))
        if (DoTrigger* trigger = listTrigger[lane].get()) trigger->Trigger();
}

void TouchEffect::SetColorId(int lane) {
    if (particle && lane >= 0 && lane < static_cast<int>(colorLane.size())) particle->setStartColor(colorLane[lane]);
}

} // namespace tap
