/*
 * Loads the interactable flag from the control's template fields.
 */
#include "engine/Control.h"

#include "engine/FieldValues.h"

namespace eng {

void Control::readFields(const FieldReader& fields) { readField(fields, object(), "interactable", interactable_); }

} // namespace eng
