#pragma once
#include "engine/Component.h"
#include "engine/Vec.h"

namespace eng {

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Where children that leave room sit inside a group.
enum class ChildAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// Places its active children one after another, in hierarchy order, inside its
// rectangle less the padding: each child is anchored to the top-left corner and
// moved to its place. A child keeps its size unless the group controls that
// axis, which gives it its preferred size (its own group's, else its graphics');
// with expand too, controlled children share the spare room along the row and
// fill it across.
// Fields "padding" ({"left", "right", "top", "bottom"}), "spacing",
// "childAlignment" ("upperLeft" ... "lowerRight"), "controlChildWidth",
// "controlChildHeight", "expandChildWidth", "expandChildHeight".
class LayoutGroup : public Component {
public:
    Padding padding() const { return padding_; }
    void setPadding(Padding p) { padding_ = p; }
    float spacing() const { return spacing_; }
    void setSpacing(float s) { spacing_ = s; }
    ChildAlignment childAlignment() const { return alignment_; }
    void setChildAlignment(ChildAlignment a) { alignment_ = a; }
    bool controlChildWidth() const { return control_[0]; }
    bool controlChildHeight() const { return control_[1]; }
    void setControlChildSize(bool width, bool height) {
        control_[0] = width;
        control_[1] = height;
    }
    bool expandChildWidth() const { return expand_[0]; }
    bool expandChildHeight() const { return expand_[1]; }
    void setExpandChildSize(bool width, bool height) {
        expand_[0] = width;
        expand_[1] = height;
    }

    // The size that holds every child with the padding and spacing.
    Vec2 preferredSize() const;
    // Layout phase: places and sizes the children.
    void arrange();

    void readFields(const FieldReader& fields) override;

protected:
    // The axis children follow one another on: 0 for a row, 1 for a column.
    explicit LayoutGroup(int mainAxis) : main_(mainAxis) {}

private:
    int main_;
    Padding padding_;
    float spacing_ = 0;
    ChildAlignment alignment_ = ChildAlignment::UpperLeft;
    bool control_[2] = {false, false};
    bool expand_[2] = {false, false};
};

} // namespace eng
