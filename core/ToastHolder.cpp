/*
 * Makes the waking holder the place where toasts appear.
 */
#include "core/ToastHolder.h"

namespace tap {

void ToastHolder::onWake() { Instance = this; }

} // namespace tap
