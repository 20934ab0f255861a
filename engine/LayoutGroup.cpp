/*
 * Places a group's active children one after another along main_, with the other axis as the cross
 * axis. Measuring and arranging both start from childrenOf, so they agree on which children count
 * and on their sizes before expanding. arrange then shares out spare room, aligns the run as a
 * whole and writes each child's rectangle. In the two-element arrays, index 0 is the width and 1
 * the height.
 */
#include "engine/LayoutGroup.h"

#include "engine/FieldValues.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/UiAxis.h"
#include "engine/UiLayout.h"

#include <algorithm>
#include <vector>

namespace eng {
namespace {

// The rectangle is borrowed from the child object; size is a working copy that arrange adjusts
// before writing it back.
struct Child {
    RectTransform* rect;
    Vec2 size;
};

// The active children with a rectangle, each with the size the group gives it
// before any expanding.
std::vector<Child> childrenOf(const SceneObject& group, const bool control[2]) {
    std::vector<Child> out;
    for (const auto& o : group.children()) {
        RectTransform* rt = o->activeInHierarchy() ? o->get<RectTransform>() : nullptr;
        if (!rt) continue;
        Vec2 size = rt->size();
        // An axis the group does not control keeps the child's current size, and preferred sizes
        // are worked out only if one is controlled.
        if (control[0] || control[1]) {
            const Vec2 preferred = preferredSize(*o);
            if (control[0]) size.x = preferred.x;
            if (control[1]) size.y = preferred.y;
        }
        out.push_back({rt, size});
    }
    return out;
}

// Measured from the top-left corner: x 0 left to 1 right, y 0 top to 1 bottom.
Vec2 alignmentFraction(ChildAlignment a) {
    // Relies on the enum running in rows of three, left to right and top to bottom: value 5 gives
    // {1, 0.5}, the right edge at middle height.
    const int i = static_cast<int>(a);
    return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

} // namespace

// Sums the children along the main axis and takes the largest across it. In a row with widths 30
// and 50, spacing 10 and padding 5 on both sides, the width is 100.
Vec2 LayoutGroup::preferredSize() const {
    const std::vector<Child> children = childrenOf(object(), control_);
    const int cross = 1 - main_;
    Vec2 out{padding_.left + padding_.right, padding_.top + padding_.bottom};
    float longest = 0;
    for (const Child& c : children) {
        along(out, main_) += along(c.size, main_);
        longest = std::max(longest, along(c.size, cross));
    }
    // On an empty list size() - 1 would wrap around to a huge number.
    if (!children.empty()) along(out, main_) += spacing_ * static_cast<float>(children.size() - 1);
    along(out, cross) += longest;
    return out;
}

void LayoutGroup::arrange() {
    const RectTransform* own = get<RectTransform>();
    if (!own) return;
    std::vector<Child> children = childrenOf(object(), control_);
    if (children.empty()) return;
    const int cross = 1 - main_;
    const UiRect r = own->rect();
    const Vec2 start{padding_.left, padding_.top};
    const Vec2 inner{r.width - padding_.left - padding_.right, r.height - padding_.top - padding_.bottom};
    const Vec2 align = alignmentFraction(alignment_);

    float total = spacing_ * static_cast<float>(children.size() - 1);
    for (Child& c : children) {
        float& across = along(c.size, cross);
        // A controlled child fills the cross axis or is held within it; an uncontrolled one may
        // stick out.
        if (control_[cross]) across = expand_[cross] ? along(inner, cross) : std::min(across, along(inner, cross));
        total += along(c.size, main_);
    }
    // Only spare room is shared, and children are not shrunk when they overflow. With 300 inside,
    // a total of 240 and three children, each grows by 20. The total then equals the inner length,
    // so alignment shifts nothing.
    if (control_[main_] && expand_[main_] && total < along(inner, main_)) {
        const float extra = (along(inner, main_) - total) / static_cast<float>(children.size());
        for (Child& c : children) along(c.size, main_) += extra;
        total = along(inner, main_);
    }

    // With 200 inside, a total of 120 and centre alignment, the run starts 40 past the padding. An
    // overflowing run makes the difference negative and sticks out on both sides when centred.
    float next = along(start, main_) + (along(inner, main_) - total) * along(align, main_);
    for (const Child& c : children) {
        Vec2 fromTopLeft;
        along(fromTopLeft, main_) = next;
        along(fromTopLeft, cross) =
            along(start, cross) + (along(inner, cross) - along(c.size, cross)) * along(align, cross);
        next += along(c.size, main_) + spacing_;

        RectTransform& child = *c.rect;
        // Both anchors go to the parent's top-left corner, from which the positions below are
        // measured.
        child.setAnchors({0, 1}, {0, 1});
        child.setSizeDelta(c.size);
        const Vec2 pivot = child.pivot();
        // Moves from the child's top-left corner to its pivot and flips y, which points up here. A
        // 40 by 20 child at (10, 5) with a centred pivot lands at (30, -15).
        child.setAnchoredPosition(
            {fromTopLeft.x + c.size.x * pivot.x, -(fromTopLeft.y + c.size.y * (1 - pivot.y))});
    }
}

void LayoutGroup::readFields(const FieldReader& fields) {
    const SceneObject& o = object();
    if (const JsonNode p = fields.node()["padding"]; p.exists()) {
        const JsonNode sides[] = {p["left"], p["right"], p["top"], p["bottom"]};
        float* into[] = {&padding_.left, &padding_.right, &padding_.top, &padding_.bottom};
        // All sides are checked before one is written, so a single bad side leaves the whole
        // padding as it was. Absent sides keep their values.
        bool valid = p.isObject();
        for (const JsonNode& side : sides) valid = valid && (!side.exists() || side.isNumber());
        if (!valid) warnBadField(fields, o, "padding", "{\"left\", \"right\", \"top\", \"bottom\"} in numbers");
        for (std::size_t i = 0; valid && i < 4; ++i)
            if (sides[i].exists()) *into[i] = sides[i].asFloat();
    }
    readField(fields, o, "spacing", spacing_);
    readField(fields, o, "childAlignment", alignment_,
              {{"upperLeft", ChildAlignment::UpperLeft},
               {"upperCenter", ChildAlignment::UpperCenter},
               {"upperRight", ChildAlignment::UpperRight},
               {"middleLeft", ChildAlignment::MiddleLeft},
               {"middleCenter", ChildAlignment::MiddleCenter},
               {"middleRight", ChildAlignment::MiddleRight},
               {"lowerLeft", ChildAlignment::LowerLeft},
               {"lowerCenter", ChildAlignment::LowerCenter},
               {"lowerRight", ChildAlignment::LowerRight}});
    readField(fields, o, "controlChildWidth", control_[0]);
    readField(fields, o, "controlChildHeight", control_[1]);
    readField(fields, o, "expandChildWidth", expand_[0]);
    readField(fields, o, "expandChildHeight", expand_[1]);
}

} // namespace eng
