/*
 * Turns a motion type into the tween that hides or shows a target. A subclass reads its fields and
 * then calls wakeAt, which records the shown pose and hides the target at once; toShown and
 * toHidden later work from that recorded pose, never from the current one, so repeated cycles do
 * not drift. The subclass supplies the type and the move and fade tweens, and play hands each
 * tween to the engine.
 */
#include "core/ShowAnimationBase.h"

#include "engine/FieldValues.h"
#include "engine/TweenKinds.h"
#include "engine/Tweens.h"

#include <array>
#include <string>
#include <string_view>

namespace tap {
namespace {

// Template names of the types, in Motion order.
constexpr std::array<std::string_view, 8> kTypeNames = {
    "ZOOM_IN", "ZOOM_OUT", "SHAKE", "MOVE_FROM_BOTTOM", "MOVE_FROM_TOP", "MOVE_FROM_LEFT", "MOVE_FROM_RIGHT", "FADE"};

constexpr eng::ShakeSettings kShowShake{.strength = 10, .vibrato = 10, .randomness = 45, .fadeOut = true};

} // namespace

std::optional<eng::Tween> ShowAnimationBase::fade(float, double, eng::TweenSettings) { return std::nullopt; }

std::optional<ShowAnimationBase::Motion> ShowAnimationBase::readType(const eng::FieldReader& fields,
                                                                    Motion last) const {
    const eng::JsonNode value = fields.node()["showAnimType"];
    if (!value.exists()) return std::nullopt;
    const int count = static_cast<int>(last) + 1;
    // A number must equal an index exactly: 3 gives FromBottom, while 3.5 matches nothing. Names
    // are compared with case. With FromRight as the last type, 7 and "FADE" are both refused.
    for (int i = 0; i < count; ++i)
        if (value.isNumber() ? value.asDouble() == i : value.isString() && value.textOr() == kTypeNames[i])
            return static_cast<Motion>(i);
    std::string expected = "0 to " + std::to_string(count - 1) + " or one of";
    for (int i = 0; i < count; ++i) expected += (i ? ", " : " ") + std::string(kTypeNames[i]);
    eng::warnBadField(fields, object(), "showAnimType", expected);
    return std::nullopt;
}

void ShowAnimationBase::readShared(const eng::FieldReader& fields) {
    eng::readField(fields, object(), "timeAnim", timeAnim);
    eng::readField(fields, object(), "maxZoom", maxZoom);
    eng::readField(fields, object(), "minZoom", minZoom);
    eng::readField(fields, object(), "maxWidth", maxWidth);
    eng::readField(fields, object(), "maxHeight", maxHeight);
}

// The type, zooms and distances must already be read, since the hidden pose is worked out here.
// The pose is stored before toHidden because toHidden computes from it.
void ShowAnimationBase::wakeAt(eng::Vec2 shownPosition) {
    shownScale_ = object().localScale();
    shownPosition_ = shownPosition;
    toHidden(0);
}

void ShowAnimationBase::toHidden(double duration) {
    switch (motion()) {
    // Zooms multiply the shown scale: a shown scale of 2 with maxZoom 5 hides at 10, and with
    // minZoom 0 at 0.
    case Motion::ZoomIn: play(eng::scaleTo(object(), shownScale_ * maxZoom, duration)); break;
    case Motion::ZoomOut: play(eng::scaleTo(object(), shownScale_ * minZoom, duration)); break;
    // A shake has no hidden pose, so the target stays as it is.
    case Motion::Shake: break;
    // Offsets start from the shown position: y 100 with maxHeight 3000 hides at -2900.
    case Motion::FromBottom: play(moveY(shownPosition_.y - maxHeight, duration, {})); break;
    case Motion::FromTop: play(moveY(shownPosition_.y + maxHeight, duration, {})); break;
    case Motion::FromLeft: play(moveX(shownPosition_.x - maxWidth, duration, {})); break;
    case Motion::FromRight: play(moveX(shownPosition_.x + maxWidth, duration, {})); break;
    case Motion::Fade:
        if (auto tween = fade(0, duration, {})) play(std::move(*tween));
        break;
    }
}

void ShowAnimationBase::toShown(double delay) {
    const eng::TweenSettings settings{.delay = delay};
    switch (motion()) {
    // Both zooms end at the same scale; they differ only in the hidden scale they start from.
    case Motion::ZoomIn:
    case Motion::ZoomOut: play(eng::scaleTo(object(), shownScale_, timeAnim, settings)); break;
    case Motion::Shake: play(eng::shakeRotation(object(), timeAnim, kShowShake, settings)); break;
    case Motion::FromBottom:
    case Motion::FromTop: play(moveY(shownPosition_.y, timeAnim, settings)); break;
    case Motion::FromLeft:
    case Motion::FromRight: play(moveX(shownPosition_.x, timeAnim, settings)); break;
    case Motion::Fade:
        // Fades to full opacity, not to the alpha the target had at wake.
        if (auto tween = fade(1, timeAnim, settings)) play(std::move(*tween));
        break;
    }
}

void ShowAnimationBase::play(eng::Tween tween) { eng::tweens(engine()).play(std::move(tween)); }

} // namespace tap
