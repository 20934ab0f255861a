/*
 * Maps names to factory functions in one process-wide table and builds components from it on
 * request.
 */
#include "engine/ComponentTypes.h"

#include "engine/Log.h"

namespace eng {

ComponentTypes::Registry& ComponentTypes::registry() {
    // Built on first use, so registration works even from another file's static initialiser.
    static Registry all;
    return all;
}

void ComponentTypes::addFactory(std::string name, Factory factory) {
    auto [it, added] = registry().insert_or_assign(std::move(name), factory);
    // Reads the name from the map entry because name was moved from.
    if (!added) Log::warning("Component type {} registered twice; the later one wins", it->first);
}

std::unique_ptr<Component> ComponentTypes::create(std::string_view name) {
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : it->second();
}

bool ComponentTypes::has(std::string_view name) { return registry().find(name) != registry().end(); }

} // namespace eng
