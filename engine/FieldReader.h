#pragma once
#include "engine/Json.h"
#include "engine/JsonNode.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace eng {

class Component;
class EventList;

// What a component sees of its own entry in a template while a copy is built.
// References name objects of the same copy: "#" is the copy's root, "#/Child/Sub"
// a path below it. Asset references are written "res:maps/x". A missing or null
// field reads empty quietly; one that is set but does not resolve is logged with
// the template's path and reads empty.
class FieldReader {
public:
    FieldReader(const Json& fields, SceneObject& copyRoot, std::string_view templatePath);

    // The component's JSON object, read leniently.
    JsonNode node() const { return JsonNode(*fields_); }
    // A reader for an object nested in these fields (an entry of a list of items), naming
    // objects of the same copy. Keep `fields` alive while reading.
    FieldReader nested(const Json& fields) const { return FieldReader(fields, *root_, templatePath_); }
    const std::string& templatePath() const { return templatePath_; }

    SceneObject* object(std::string_view key) const;

    // The referenced object itself for SceneObject, else its first component of type T.
    template <class T>
    Ref<T> ref(std::string_view key) const {
        return refOf<T>(key, node()[key]);
    }

    // A list of such references. A null entry reads empty quietly and one that does not
    // resolve reads empty logged, so every entry keeps its place.
    template <class T>
    std::vector<Ref<T>> refs(std::string_view key) const {
        const JsonNode list = node()[key];
        std::vector<Ref<T>> out;
        if (!list.exists()) return out;
        if (!list.isArray()) {
            warnUnresolved(key, list);
            return out;
        }
        for (const JsonNode& item : list.items()) out.push_back(refOf<T>(key, item));
        return out;
    }

    // "res:maps/x" gives "maps/x".
    std::optional<std::string> asset(std::string_view key) const;

    // Appends the hooks of the list at `key` ([{"target":"#/Path","call":"Hook","arg":...}])
    // to `out`. Entries with an unknown target or hook are logged and skipped.
    void events(std::string_view key, EventList& out) const;

private:
    template <class T>
    Ref<T> refOf(std::string_view key, const JsonNode& value) const {
        SceneObject* o = objectOf(key, value);
        if (!o) return {};
        if constexpr (std::is_base_of_v<SceneObject, T>) {
            return Ref<T>(o);
        } else {
            T* c = o->get<T>();
            if (!c) warnMissingComponent(key, value, typeid(T).name());
            return Ref<T>(c);
        }
    }

    // The object `value` (the field `key` or one of its entries) names.
    SceneObject* objectOf(std::string_view key, const JsonNode& value) const;
    SceneObject* resolve(std::string_view reference) const;
    void warnUnresolved(std::string_view key, const JsonNode& value) const;
    void warnMissingComponent(std::string_view key, const JsonNode& value, const char* typeName) const;
    void bindEvent(const JsonNode& entry, EventList& out) const;

    const Json* fields_;
    SceneObject* root_;
    std::string templatePath_;
};

} // namespace eng
