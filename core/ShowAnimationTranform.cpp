/*
 * Binds the shared show and hide animation to an object's own local position. Waking records the
 * position and hides the object, enabling animates it in, and disabling puts it back in the hidden
 * pose.
 */
#include "core/ShowAnimationTranform.h"

#include "engine/TweenKinds.h"

namespace tap {

void ShowAnimationTranform::readFields(const eng::FieldReader& fields) {
    // FromRight is the last type accepted, so a template asking for a fade gets a warning and
    // keeps the current type.
    if (const auto type = readType(fields, Motion::FromRight)) showAnimType = static_cast<ShowAnimType>(*type);
    readShared(fields);
}

void ShowAnimationTranform::onWake() {
    const eng::Vec3 position = object().localPosition();
    wakeAt({position.x, position.y});
}

void ShowAnimationTranform::onEnable() { toShown(0); }

void ShowAnimationTranform::onDisable() { toHidden(0); }

ShowAnimationBase::Motion ShowAnimationTranform::motion() const { return static_cast<Motion>(showAnimType); }

eng::Tween ShowAnimationTranform::moveX(float x, double duration, eng::TweenSettings settings) {
    return eng::moveLocalXTo(object(), x, duration, std::move(settings));
}

eng::Tween ShowAnimationTranform::moveY(float y, double duration, eng::TweenSettings settings) {
    return eng::moveLocalYTo(object(), y, duration, std::move(settings));
}

} // namespace tap
