#include "core/CoreComponents.h"

#include "engine/ComponentTypes.h"
#include "engine/EngineComponents.h"

namespace tap {

void registerCoreComponents() {
    static const bool registered = [] {
        eng::registerEngineComponents();
        return true;
    }();
    (void)registered;
}

} // namespace tap
