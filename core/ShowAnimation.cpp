/*
 * Binds the shared show and hide animation to a UI rectangle and its image. onWake finds the
 * rectangle and records its anchored position, and enabling, disabling or HideAnimation then start
 * the matching tween. target_ guards each of those entry points, so the move and fade overrides
 * can use it unchecked.
 */
#include "core/ShowAnimation.h"

#include "engine/FieldValues.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/TweenUiKinds.h"

namespace tap {

void ShowAnimation::HideAnimation() {
    if (target_) toHidden(timeAnim);
}

void ShowAnimation::readFields(const eng::FieldReader& fields) {
    // The cast is valid because both enumerations share their numbering. A missing or bad type
    // keeps the current one.
    if (const auto type = readType(fields, Motion::Fade)) showAnimType = static_cast<ShowAnimType>(*type);
    readShared(fields);
    eng::readField(fields, object(), "delayTime", delayTime);
}

void ShowAnimation::onWake() {
    target_ = get<eng::RectTransform>();
    if (target_) wakeAt(target_->anchoredPosition());
}

void ShowAnimation::onEnable() {
    if (target_) toShown(delayTime);
}

void ShowAnimation::onDisable() {
    if (target_) toHidden(0);
}

ShowAnimationBase::Motion ShowAnimation::motion() const { return static_cast<Motion>(showAnimType); }

eng::Tween ShowAnimation::moveX(float x, double duration, eng::TweenSettings settings) {
    return eng::anchoredXTo(*target_, x, duration, std::move(settings));
}

eng::Tween ShowAnimation::moveY(float y, double duration, eng::TweenSettings settings) {
    return eng::anchoredYTo(*target_, y, duration, std::move(settings));
}

std::optional<eng::Tween> ShowAnimation::fade(float alpha, double duration, eng::TweenSettings settings) {
    auto* image = target_->object().get<eng::Image>();
    // A rectangle without an image has nothing to fade, so no tween is played.
    if (!image) return std::nullopt;
    return eng::fadeTo(*image, alpha, duration, std::move(settings));
}

} // namespace tap
