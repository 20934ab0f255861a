/*
 * Runs stored calls in the order they were added and contains their exceptions. Both add overloads
 * wrap a call in a shared, immutable Entry; invoke copies the list of pointers and hands each
 * entry to call, which logs a throw with the text from describe.
 */
#include "engine/EventList.h"

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"

#include <exception>

namespace eng {

void EventList::add(std::function<void()> call) {
    if (!call) return;
    entries_.push_back(std::make_shared<const Entry>(Entry{std::move(call), {}, {}, {}, {}}));
}

void EventList::add(Ref<Component> target, std::string hookName, Hooks::Call hook, std::optional<Json> arg) {
    if (!target || !hook) return;
    entries_.push_back(
        std::make_shared<const Entry>(Entry{{}, std::move(target), std::move(hookName), std::move(hook), std::move(arg)}));
}

void EventList::invoke() const {
    // A call may change this list (or destroy its owner), so walk a copy.
    const auto snapshot = entries_;
    for (const auto& entry : snapshot) call(*entry);
}

void EventList::call(const Entry& entry) {
    try {
        // add refuses an empty function or hook, so an unset `code` means the entry is a hook.
        if (entry.code)
            entry.code();
        else if (Component* c = entry.target.get())
            entry.hook(*c, entry.arg ? JsonNode(*entry.arg) : JsonNode());
    } catch (const std::exception& e) {
        Log::error("Event call {} failed: {}", describe(entry), e.what());
    } catch (...) {
        Log::error("Event call {} failed", describe(entry));
    }
}

std::string EventList::describe(const Entry& entry) {
    if (entry.code) return "in code";
    const Component* c = entry.target.get();
    // A target destroyed during its own call can no longer give a path, so the hook name stands
    // alone.
    return c ? entry.hookName + " on " + c->object().path() : entry.hookName;
}

} // namespace eng
