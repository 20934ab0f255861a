/*
 * Registers the component type by name; the static local limits this to once.
 */
#include "engine/VerticalLayoutGroup.h"

#include "engine/ComponentTypes.h"

namespace eng {

void VerticalLayoutGroup::registerType() {
    static const bool registered = (ComponentTypes::add<VerticalLayoutGroup>("VerticalLayoutGroup"), true);
    (void)registered;
}

} // namespace eng
