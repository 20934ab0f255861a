#pragma once
#include "engine/Signal.h"

namespace tap {

// Raised by the remote configuration reader each time it has applied its values.
struct RemoteConfigEvents {
    static inline eng::Signal<> onRemoteConfigLoad;
};

} // namespace tap
