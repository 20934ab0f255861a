#pragma once
#include "engine/Component.h"

namespace tap {

// Something a holder pokes without knowing what it does: stages, screens and note effects
// keep lists of these and fire them all.
class DoTrigger : public eng::Component {
public:
    virtual void Trigger();
};

} // namespace tap
