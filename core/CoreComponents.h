#pragma once

namespace tap {

// Registers the shared services' components under the names templates use for them.
void registerCoreComponents();

} // namespace tap
