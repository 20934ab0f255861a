#pragma once
#include "engine/Component.h"
#include "engine/DragHandler.h"
#include "engine/EventList.h"
#include "engine/Ref.h"
#include "engine/Signal.h"
#include "engine/UiRect.h"

namespace eng {

class RectTransform;

// What happens at the ends of a scroll view's content.
enum class ScrollEnds {
    // The content can be pulled past an end and springs back.
    Elastic,
    // It stops at the ends.
    Clamped,
    // No ends.
    Unrestricted,
};

// Moves its content inside its viewport (its own rectangle unless one is set)
// when dragged, with inertia after the release; whatever lies below the viewport
// is clipped to it. Normalized positions: 0 = left, 1 = right; 0 = bottom, 1 = top.
// Content smaller than the viewport counts as viewport-sized, placed by its pivot.
// changed() is raised in the late step of any frame in which the content moved
// or changed size, with the normalized position.
// A recycling list for long song lists is meant to sit on top of this: it fills
// the content itself and follows changed().
// Template type "ScrollView", fields "content", "viewport" ("#/Path" to an
// element), "horizontal", "vertical", "ends" ("elastic", "clamped",
// "unrestricted"), "inertia", "decelerationRate" (velocity kept after one second),
// "elasticity" (seconds to spring back), "onValueChanged" (an event list).
class ScrollView : public Component, public DragHandler {
public:
    // Makes the type known to templates; calling it again does nothing.
    static void registerType();

    RectTransform* content() const { return content_.get(); }
    void setContent(RectTransform* content) { content_ = content; }
    RectTransform* viewport() const;
    void setViewport(RectTransform* viewport) { viewport_ = viewport; }

    bool horizontal() const { return horizontal_; }
    void setHorizontal(bool on) { horizontal_ = on; }
    bool vertical() const { return vertical_; }
    void setVertical(bool on) { vertical_ = on; }
    ScrollEnds ends() const { return ends_; }
    void setEnds(ScrollEnds ends) { ends_ = ends; }
    bool inertia() const { return inertia_; }
    void setInertia(bool on) { inertia_ = on; }
    float decelerationRate() const { return decelerationRate_; }
    void setDecelerationRate(float rate) { decelerationRate_ = rate; }
    float elasticity() const { return elasticity_; }
    void setElasticity(float seconds) { elasticity_ = seconds; }

    // Viewport units per second.
    Vec2 velocity() const { return velocity_; }
    void setVelocity(Vec2 v) { velocity_ = v; }
    void stopMovement() { velocity_ = {}; }

    // Setting a position moves the content at once and stops its inertia.
    Vec2 normalizedPosition() const;
    void setNormalizedPosition(Vec2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void setHorizontalNormalizedPosition(float x);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void setVerticalNormalizedPosition(float y);

    Signal<Vec2>& changed() { return changed_; }
    EventList& onValueChanged() { return onValueChanged_; }

    void onBeginDrag(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onEndDrag(const PointerEvent&) override { dragging_ = false; }
    void readFields(const FieldReader& fields) override;

protected:
    void onLateStep() override;
    void onDisable() override;

private:
    // The content's rectangle in the viewport's space; viewport-sized at least,
    // placed by the content's pivot.
    UiRect contentBounds() const;
    UiRect viewBounds() const;
    // How far the content must move to meet its ends after moving by `delta`.
    Vec2 endOffset(Vec2 delta) const;
    // The content's pivot in the viewport's space.
    Vec2 contentPosition() const;
    // Moves the content by `delta` of viewport space along the scrolling axes.
    void moveContent(Vec2 delta);
    void settle(float dt);
    void reportChange();

    Ref<RectTransform> content_, viewport_;
    bool horizontal_ = true, vertical_ = true;
    ScrollEnds ends_ = ScrollEnds::Elastic;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    float elasticity_ = 0.1f;

    Vec2 velocity_{};
    bool dragging_ = false;
    Vec2 dragStartPointer_{}, dragStartContent_{};
    Vec2 lastPosition_{};
    struct Seen {
        UiRect content, view;
        friend bool operator==(const Seen&, const Seen&) = default;
    };
    bool seen_ = false;
    Seen last_{};

    Signal<Vec2> changed_;
    EventList onValueChanged_;
};

} // namespace eng
