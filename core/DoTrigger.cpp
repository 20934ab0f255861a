#include "core/DoTrigger.h"

namespace tap {

void DoTrigger::Trigger() {}

} // namespace tap
