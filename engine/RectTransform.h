#pragma once
#include "engine/Component.h"
#include "engine/DrawList.h"
#include "engine/UiRect.h"
#include "engine/Vec.h"

#include <array>
#include <optional>

namespace eng {

class Canvas;

// The rectangle of a UI element inside its parent's rectangle: anchors (fractions
// of the parent), a pivot (fraction of its own size), an anchored position (the
// pivot's offset from the anchor point) and a size delta (size beyond the anchored
// span). The object's local position is the pivot's position in the parent's
// rectangle space, so moving the object and setting the anchored position are the
// same thing; scale and rotation are the object's own.
// Template type "RectTransform", fields "anchorMin", "anchorMax", "pivot",
// "sizeDelta", "anchoredPosition" (each [x, y]).
class RectTransform : public Component {
public:
    // Makes the type known to templates; calling it again does nothing.
    static void registerType();

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    // Anchors and pivot keep the anchored position and the size delta, so the
    // rectangle moves with them.
    void setAnchorMin(Vec2 a);
    void setAnchorMax(Vec2 a);
    void setAnchors(Vec2 min, Vec2 max);
    void setPivot(Vec2 p);
    void setSizeDelta(Vec2 s);

    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 p);
    // Offsets of the lower-left / upper-right corners from their anchors.
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void setOffsetMin(Vec2 o);
    void setOffsetMax(Vec2 o);

    // Own rectangle in local space (the pivot at the origin).
    UiRect rect() const;
    Vec2 size() const { return {rect().width, rect().height}; }
    // Sets the size delta so that the rectangle has this size under its current anchors.
    void setSize(Vec2 size);
    // Bounding rectangle in screen pixels, origin at the bottom left.
    UiRect screenRect() const;
    // screenRect() rounded to whole pixels (what clipping uses).
    PixelRect pixelRect() const;

    // A point of the local space in screen pixels, and back.
    Vec2 toScreen(Vec2 local) const;
    Vec2 screenToLocal(Vec2 px) const;
    // The corners of a local rectangle on screen: bottom-left, bottom-right,
    // top-right, top-left (the order of DrawQuad::corners).
    std::array<Vec2, 4> screenCorners(const UiRect& local) const;
    // Whether a screen pixel falls inside rect(), rotation included.
    bool containsScreenPoint(Vec2 px) const;

    // Rectangle of the parent element (the canvas for a top element); empty at the
    // origin when the parent has no rectangle.
    UiRect parentRect() const;
    Canvas* canvas() const;

    // Layout phase: keeps the anchored position when the parent's rectangle changed.
    void refreshAnchor();

    void readFields(const FieldReader& fields) override;

protected:
    void onWake() override;

private:
    Vec2 anchorPoint(const UiRect& parent) const;
    // The anchor point the local position is measured from: the one last seen
    // under the same parent, so a resize shows only once refreshAnchor ran.
    Vec2 referenceAnchor() const;
    void placeAt(Vec2 anchored);

    Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    Vec2 lastAnchorPoint_{};
    bool anchorKnown_ = false;
    Ref<SceneObject> lastParent_;
    // A template's anchored position, kept until wake: the template sets its
    // root's position after the fields are read.
    struct FieldPosition {
        Vec3 before;
        Vec2 anchored;
    };
    std::optional<FieldPosition> fieldPosition_;
};

} // namespace eng
