#pragma once
#include "core/ShowAnimationBase.h"

namespace tap {

// The show animation of a plain object: moves its local position instead of an anchored
// one, with no delay, no fade and no animating out. Template type "ShowAnimationTranform":
// fields "showAnimType" (a number or a name), "timeAnim", "maxZoom", "minZoom", "maxWidth",
// "maxHeight".
class ShowAnimationTranform : public ShowAnimationBase {
public:
    enum class ShowAnimType {
        ZOOM_IN = 0,
        ZOOM_OUT = 1,
        SHAKE = 2,
        MOVE_FROM_BOTTOM = 3,
        MOVE_FROM_TOP = 4,
        MOVE_FROM_LEFT = 5,
        MOVE_FROM_RIGHT = 6,
    };
    static_assert(static_cast<int>(ShowAnimType::MOVE_FROM_RIGHT) == static_cast<int>(Motion::FromRight));

    void readFields(const eng::FieldReader& fields) override;

    ShowAnimType showAnimType = ShowAnimType::ZOOM_OUT;

protected:
    void onWake() override;
    void onEnable() override;
    void onDisable() override;

    Motion motion() const override;
    eng::Tween moveX(float x, double duration, eng::TweenSettings settings) override;
    eng::Tween moveY(float y, double duration, eng::TweenSettings settings) override;
};

} // namespace tap
