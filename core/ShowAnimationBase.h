#pragma once
#include "engine/Component.h"
#include "engine/Tween.h"
#include "engine/Vec.h"

#include <optional>

namespace tap {

// What the rectangle and the transform show animations share: their settings, the pose
// remembered at wake, and which value each type moves to hide and to show. Subclasses say
// what x, y and the fade are on their target.
class ShowAnimationBase : public eng::Component {
public:
    float timeAnim = 0.5f;
    float maxZoom = 5;
    float minZoom = 0;
    float maxWidth = 3000;
    float maxHeight = 3000;

protected:
    // The numbering both components' own type enumerations follow.
    enum class Motion { ZoomIn, ZoomOut, Shake, FromBottom, FromTop, FromLeft, FromRight, Fade };

    virtual Motion motion() const = 0;
    virtual eng::Tween moveX(float x, double duration, eng::TweenSettings settings) = 0;
    virtual eng::Tween moveY(float y, double duration, eng::TweenSettings settings) = 0;
    // The fade of Motion::Fade; none when there is nothing to fade.
    virtual std::optional<eng::Tween> fade(float alpha, double duration, eng::TweenSettings settings);

    // "showAnimType" as a number or a name, up to `last`; none when left out or bad (logged).
    std::optional<Motion> readType(const eng::FieldReader& fields, Motion last) const;
    // The shared settings.
    void readShared(const eng::FieldReader& fields);

    // Remembers the shown pose and puts the target in its hidden pose at once.
    void wakeAt(eng::Vec2 shownPosition);
    void toHidden(double duration);
    void toShown(double delay);

private:
    void play(eng::Tween tween);

    eng::Vec3 shownScale_{1, 1, 1};
    eng::Vec2 shownPosition_{};
};

} // namespace tap
