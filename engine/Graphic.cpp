/*
 * Reads the template fields shared by graphics and finds the rectangle on the same object.
 */
#include "engine/Graphic.h"

#include "engine/FieldValues.h"
#include "engine/RectTransform.h"

namespace eng {

RectTransform* Graphic::rectTransform() const { return get<RectTransform>(); }

void Graphic::readFields(const FieldReader& fields) {
    readField(fields, object(), "color", color_);
    float alpha = color_.a;
    // Applied after "color", so "alpha" wins over the colour's fourth value: [1, 1, 1, 0.5] with
    // alpha 0.2 ends at 0.2.
    if (readField(fields, object(), "alpha", alpha)) color_.a = alpha;
    readField(fields, object(), "raycastTarget", raycastTarget_);
}

} // namespace eng
