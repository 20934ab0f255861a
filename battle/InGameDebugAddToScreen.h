#pragma once
#include "engine/Component.h"

namespace tap {

// Marks the screen objects of the development console; it has no behaviour of its own, and is
// registered so that scenes naming it load.
class InGameDebugAddToScreen : public eng::Component {};

} // namespace tap
