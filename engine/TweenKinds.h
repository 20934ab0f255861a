#pragma once
#include "engine/Tween.h"
#include "engine/TweenShake.h"
#include "engine/Vec.h"

namespace eng {

class SceneObject;

// The transform tweens the game uses; each targets the object it moves.

Tween scaleTo(SceneObject& object, Vec3 scale, double duration, TweenSettings settings = {});
// The same factor on all three axes.
Tween scaleTo(SceneObject& object, float scale, double duration, TweenSettings settings = {});

Tween moveLocalTo(SceneObject& object, Vec3 position, double duration, TweenSettings settings = {});
Tween moveLocalXTo(SceneObject& object, float x, double duration, TweenSettings settings = {});
Tween moveLocalYTo(SceneObject& object, float y, double duration, TweenSettings settings = {});
Tween moveWorldTo(SceneObject& object, Vec3 position, double duration, TweenSettings settings = {});

// Turns the local z rotation by `degrees` from where it is when the tween begins
// (an endless spin: 360, {.ease = Ease::Linear, .loops = kInfiniteLoops}).
Tween rotateZBy(SceneObject& object, float degrees, double duration, TweenSettings settings = {});

// Shakes the local z rotation around its start value; ends exactly on it. Only z
// turns, since a pose has no other rotation.
Tween shakeRotation(SceneObject& object, double duration, ShakeSettings shake = {}, TweenSettings settings = {});

} // namespace eng
