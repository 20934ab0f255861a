/*
 * Builds tweens that move, scale or turn a scene object, without starting them. Each helper wraps
 * one transform property in a getter and a setter, then hands these to a generic builder or, for
 * the shake, to its own motion. The closures hold a plain pointer to the object, so they may run
 * only while it lives; passing the object as the tween's target is what lets playback check that
 * first.
 */
#include "engine/TweenKinds.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/TweenTo.h"

namespace eng {

Tween scaleTo(SceneObject& object, Vec3 scale, double duration, TweenSettings settings) {
    SceneObject* o = &object;
    return tweenTo<Vec3>(
        object, [o] { return o->localScale(); }, [o](Vec3 v) { o->setLocalScale(v); }, scale, duration,
        std::move(settings));
}

Tween scaleTo(SceneObject& object, float scale, double duration, TweenSettings settings) {
    // Wrapping the factor in a Vec3 picks the other overload, so this does not call itself.
    return scaleTo(object, Vec3{scale, scale, scale}, duration, std::move(settings));
}

Tween moveLocalTo(SceneObject& object, Vec3 position, double duration, TweenSettings settings) {
    SceneObject* o = &object;
    return tweenTo<Vec3>(
        object, [o] { return o->localPosition(); }, [o](Vec3 v) { o->setLocalPosition(v); }, position, duration,
        std::move(settings));
}

Tween moveLocalXTo(SceneObject& object, float x, double duration, TweenSettings settings) {
    SceneObject* o = &object;
    return tweenTo<float>(
        object, [o] { return o->localPosition().x; },
        [o](float v) {
            // Reads the position afresh on every write and replaces x alone, so an x tween and a y
            // tween can run on one object together: at (1, 2, 3), writing 5 gives (5, 2, 3).
            Vec3 p = o->localPosition();
            p.x = v;
            o->setLocalPosition(p);
        },
        x, duration, std::move(settings));
}

Tween moveLocalYTo(SceneObject& object, float y, double duration, TweenSettings settings) {
    SceneObject* o = &object;
    return tweenTo<float>(
        object, [o] { return o->localPosition().y; },
        [o](float v) {
            Vec3 p = o->localPosition();
            p.y = v;
            o->setLocalPosition(p);
        },
        y, duration, std::move(settings));
}

Tween moveWorldTo(SceneObject& object, Vec3 position, double duration, TweenSettings settings) {
    SceneObject* o = &object;
    // Reads and writes in world space, so the end value is a world point whatever the object's
    // parent.
    return tweenTo<Vec3>(
        object, [o] { return o->worldPosition(); }, [o](Vec3 v) { o->setWorldPosition(v); }, position, duration,
        std::move(settings));
}

Tween rotateZBy(SceneObject& object, float degrees, double duration, TweenSettings settings) {
    SceneObject* o = &object;
    return tweenBy<float>(
        object, [o] { return o->localRotationZ(); }, [o](float v) { o->setLocalRotationZ(v); }, degrees, duration,
        std::move(settings));
}

Tween shakeRotation(SceneObject& object, double duration, ShakeSettings shake, TweenSettings settings) {
    SceneObject* o = &object;
    // The duration goes in twice: the motion derives its number of swings from it, the tween its
    // playing time. The motion also keeps a reference to the engine's random, which must outlive
    // it.
    auto motion = std::make_unique<TweenShake>([o] { return o->localRotationZ(); },
                                               [o](float v) { o->setLocalRotationZ(v); }, object.engine().random(),
                                               duration, shake);
    return {object, std::move(motion), duration, std::move(settings)};
}

} // namespace eng
