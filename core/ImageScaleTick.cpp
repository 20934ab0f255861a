/*
 * Plays a two-part scale tween on each beat. onStart records the resting scale, so it must run
 * before the first Tick, which sets that scale, tweens out and lets the first tween's completion
 * start the way back.
 */
#include "core/ImageScaleTick.h"

#include "engine/FieldValues.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/TweenKinds.h"
#include "engine/Tweens.h"

namespace tap {

void ImageScaleTick::readFields(const eng::FieldReader& fields) {
    eng::readField(fields, object(), "scale", scale);
    eng::readField(fields, object(), "time", time);
}

void ImageScaleTick::onStart() {
    const eng::Vec3 now = object().localScale();
    restScale = {now.x, now.y};
}

void ImageScaleTick::Tick(int /*bpm*/) {
    eng::SceneObject& target = object();
    const eng::Vec3 rest{restScale.x, restScale.y, 0};
    // The time of one direction, not of the whole pop: 0.5 gives a pop of one second.
    const double half = time;
    target.setLocalScale(rest);
    // Holds a Ref, not a bare pointer, since the object may be destroyed before the first tween
    // completes.
    auto back = [owner = eng::Ref<eng::SceneObject>(&target), rest, half] {
        if (eng::SceneObject* o = owner.get()) eng::tweens(o->engine()).play(eng::scaleTo(*o, rest, half));
    };
    eng::tweens(engine()).play(eng::scaleTo(target, {scale.x, scale.y, 0}, half, {.onComplete = back}));
}

} // namespace tap
