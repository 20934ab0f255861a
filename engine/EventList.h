#pragma once
#include "engine/Hooks.h"
#include "engine/Json.h"
#include "engine/Ref.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class Component;

// An ordered list of calls fired together (a button's clicks, an animation's end):
// hooks bound from content to components of the same copy, and calls added in code.
class EventList {
public:
    // A call made on every invoke.
    void add(std::function<void()> call);
    // A hook on `target`, made while the target lives. A missing `arg` reaches the
    // hook as a missing node.
    void add(Ref<Component> target, std::string hookName, Hooks::Call hook, std::optional<Json> arg = {});

    // Makes the calls in order, skipping hooks whose target is gone. Calls added or
    // removed meanwhile take effect at the next invoke. A call that throws is logged
    // and the rest still run.
    void invoke() const;

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }

private:
    struct Entry {
        std::function<void()> code;
        Ref<Component> target;
        std::string hookName;
        Hooks::Call hook;
        std::optional<Json> arg;
    };
    static void call(const Entry& entry);
    static std::string describe(const Entry& entry);

    std::vector<std::shared_ptr<const Entry>> entries_;
};

} // namespace eng
