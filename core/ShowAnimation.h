#pragma once
#include "core/ShowAnimationBase.h"
#include "engine/Ref.h"

namespace eng {
class RectTransform;
}

namespace tap {

// A UI panel that animates in from its hidden pose each time it is enabled, snaps back to
// that pose when disabled, and can animate out on request. Without a rectangle on its
// object it does nothing. Template type "ShowAnimation": fields "showAnimType" (a number or
// a name), "timeAnim", "delayTime", "maxZoom", "minZoom", "maxWidth", "maxHeight".
class ShowAnimation : public ShowAnimationBase {
public:
    enum class ShowAnimType {
        ZOOM_IN = 0,
        ZOOM_OUT = 1,
        SHAKE = 2,
        MOVE_FROM_BOTTOM = 3,
        MOVE_FROM_TOP = 4,
        MOVE_FROM_LEFT = 5,
        MOVE_FROM_RIGHT = 6,
        FADE = 7,
    };
    static_assert(static_cast<int>(ShowAnimType::FADE) == static_cast<int>(Motion::Fade));

    // Animates to the hidden pose over timeAnim, without delay.
    void HideAnimation();

    void readFields(const eng::FieldReader& fields) override;

    ShowAnimType showAnimType = ShowAnimType::ZOOM_OUT;
    float delayTime = 0;

protected:
    void onWake() override;
    void onEnable() override;
    void onDisable() override;

    Motion motion() const override;
    eng::Tween moveX(float x, double duration, eng::TweenSettings settings) override;
    eng::Tween moveY(float y, double duration, eng::TweenSettings settings) override;
    std::optional<eng::Tween> fade(float alpha, double duration, eng::TweenSettings settings) override;

private:
    eng::Ref<eng::RectTransform> target_;
};

} // namespace tap
