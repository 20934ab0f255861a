#pragma once
#include "engine/Component.h"
#include "engine/JsonNode.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace eng {

// Calls that content may bind in event lists ("call":"HookName"), registered by game
// code per component type. A hook is found by the component's exact dynamic type, so
// register it for the concrete type that templates create.
class Hooks {
public:
    using Call = std::function<void(Component&, const JsonNode& arg)>;

    template <class T>
    static void add(std::string hookName, std::function<void(T&, const JsonNode& arg)> fn) {
        static_assert(std::is_base_of_v<Component, T>, "hooks belong to component types");
        addCall(std::type_index(typeid(T)), std::move(hookName),
                [fn = std::move(fn)](Component& c, const JsonNode& arg) { fn(static_cast<T&>(c), arg); });
    }

    // The hook of that name on exactly this component type; nullptr when none.
    static const Call* find(std::type_index type, std::string_view hookName);

private:
    using Registry = std::unordered_map<std::type_index, std::map<std::string, Call, std::less<>>>;
    static Registry& registry();
    static void addCall(std::type_index type, std::string hookName, Call call);
};

} // namespace eng
