/*
 * Keeps one process-wide table of hooks, keyed by component type and then by name.
 */
#include "engine/Hooks.h"

#include "engine/Log.h"

namespace eng {

Hooks::Registry& Hooks::registry() {
    // Built on first use, so even registration during static initialisation finds it ready.
    static Registry all;
    return all;
}

void Hooks::addCall(std::type_index type, std::string hookName, Call call) {
    auto [it, added] = registry()[type].insert_or_assign(std::move(hookName), std::move(call));
    // hookName may have been moved from by now, so the message takes the name from the stored key.
    if (!added) Log::warning("Hook {} registered twice on {}; the later one wins", it->first, type.name());
}

const Hooks::Call* Hooks::find(std::type_index type, std::string_view hookName) {
    auto byType = registry().find(type);
    if (byType == registry().end()) return nullptr;
    auto it = byType->second.find(hookName);
    return it == byType->second.end() ? nullptr : &it->second;
}

} // namespace eng
