#pragma once
#include "engine/Component.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace eng {

// Component types by the name templates use for them. Content, packs included,
// can only create the types registered here. Game code registers at start-up.
class ComponentTypes {
public:
    template <class T>
    static void add(std::string name) {
        static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
        static_assert(std::is_default_constructible_v<T>, "templates create components without arguments");
        addFactory(std::move(name), +[]() -> std::unique_ptr<Component> { return std::make_unique<T>(); });
    }

    // A new component of the named type; nullptr for an unknown name.
    static std::unique_ptr<Component> create(std::string_view name);
    static bool has(std::string_view name);

private:
    using Factory = std::unique_ptr<Component> (*)();
    using Registry = std::map<std::string, Factory, std::less<>>;
    static Registry& registry();
    static void addFactory(std::string name, Factory factory);
};

} // namespace eng
