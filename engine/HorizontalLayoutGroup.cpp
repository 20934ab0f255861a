/*
 * Registers the layout group as a template type; the static limits this to once.
 */
#include "engine/HorizontalLayoutGroup.h"

#include "engine/ComponentTypes.h"

namespace eng {

void HorizontalLayoutGroup::registerType() {
    static const bool registered = (ComponentTypes::add<HorizontalLayoutGroup>("HorizontalLayoutGroup"), true);
    (void)registered;
}

} // namespace eng
