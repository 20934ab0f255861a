/*
 * Switches its own object off as soon as the component is disabled.
 */
#include "core/HideWhenDisabled.h"

#include "engine/SceneObject.h"

namespace tap {

void HideWhenDisabled::onDisable() { object().setActive(false); }

} // namespace tap
