/*
 * Resizes an element to the preferred size of its content, separately for each axis. Template
 * fields choose the mode of each axis, and fit() applies them.
 */
#include "engine/ContentSizeFitter.h"

#include "engine/ComponentTypes.h"
#include "engine/FieldValues.h"
#include "engine/RectTransform.h"
#include "engine/UiLayout.h"

namespace eng {

void ContentSizeFitter::registerType() {
    static const bool registered = (ComponentTypes::add<ContentSizeFitter>("ContentSizeFitter"), true);
    (void)registered;
}

void ContentSizeFitter::fit() {
    RectTransform* rt = get<RectTransform>();
    // Returns before measuring when there is no rectangle or neither axis is fitted.
    if (!rt || (horizontal_ == FitMode::Unconstrained && vertical_ == FitMode::Unconstrained)) return;
    const Vec2 preferred = preferredSize(object());
    // Starts from the current size so an unfitted axis keeps its value: 100x40 with preferred
    // 60x20 and only horizontal fitting becomes 60x40.
    Vec2 size = rt->size();
    if (horizontal_ == FitMode::Preferred) size.x = preferred.x;
    if (vertical_ == FitMode::Preferred) size.y = preferred.y;
    rt->setSize(size);
}

void ContentSizeFitter::readFields(const FieldReader& fields) {
    const SceneObject& o = object();
    readField(fields, o, "horizontalFit", horizontal_,
              {{"unconstrained", FitMode::Unconstrained}, {"preferred", FitMode::Preferred}});
    readField(fields, o, "verticalFit", vertical_,
              {{"unconstrained", FitMode::Unconstrained}, {"preferred", FitMode::Preferred}});
}

} // namespace eng
