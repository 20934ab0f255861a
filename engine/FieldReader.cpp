/*
 * Turns the reference strings in a component's JSON fields into objects, asset paths and event
 * hooks. object and the ref templates go through objectOf to resolve, which searches below the
 * copy's root. events resolves each entry's target, then looks for the hook among that object's
 * components. A bad value gives a log line with the template path and an empty result.
 */
#include "engine/FieldReader.h"

#include "engine/Component.h"
#include "engine/EventList.h"
#include "engine/Hooks.h"
#include "engine/Log.h"
#include "engine/Paths.h"

#include <typeindex>

namespace eng {
namespace {

constexpr std::string_view kAssetPrefix = "res:";

// Fields left out or written as null mean "none" and need no log line.
bool unset(const JsonNode& value) { return !value.exists(); }

// A field's value as written, for log lines.
std::string shown(const JsonNode& value) { return value.asText().value_or("null"); }

} // namespace

// Keeps pointers to `fields` and `copyRoot`, so both must outlive the reader; the template path is
// copied.
FieldReader::FieldReader(const Json& fields, SceneObject& copyRoot, std::string_view templatePath)
    : fields_(&fields), root_(&copyRoot), templatePath_(templatePath) {}

SceneObject* FieldReader::resolve(std::string_view reference) const {
    if (reference == "#") return root_;
    // Needs at least three characters, so "#/" alone names nothing; "#/Child/Sub" searches for
    // "Child/Sub" from the root.
    if (reference.size() < 3 || reference.substr(0, 2) != "#/") return nullptr;
    return root_->find(reference.substr(2));
}

SceneObject* FieldReader::object(std::string_view key) const { return objectOf(key, node()[key]); }

SceneObject* FieldReader::objectOf(std::string_view key, const JsonNode& value) const {
    if (unset(value)) return nullptr;
    SceneObject* o = value.isString() ? resolve(value.textOr()) : nullptr;
    if (!o) warnUnresolved(key, value);
    return o;
}

std::optional<std::string> FieldReader::asset(std::string_view key) const {
    const JsonNode value = node()[key];
    if (unset(value)) return std::nullopt;
    if (value.isString()) {
        const std::string text = value.textOr();
        if (std::string_view(text).substr(0, kAssetPrefix.size()) == kAssetPrefix) {
            std::string path = text.substr(kAssetPrefix.size());
            // A path that fails this check falls through to the warning, just like a value without
            // the prefix.
            if (paths::checkContentPath(path)) return path;
        }
    }
    warnUnresolved(key, value);
    return std::nullopt;
}

void FieldReader::events(std::string_view key, EventList& out) const {
    const JsonNode list = node()[key];
    if (unset(list)) return;
    if (!list.isArray()) {
        Log::warning("Event list {} in {} is not an array: {}", key, templatePath_, shown(list));
        return;
    }
    for (const JsonNode& entry : list.items()) bindEvent(entry, out);
}

void FieldReader::bindEvent(const JsonNode& entry, EventList& out) const {
    const JsonNode target = entry["target"];
    const std::string hookName = entry["call"].textOr();
    SceneObject* o = target.isString() ? resolve(target.textOr()) : nullptr;
    if (!o) {
        Log::warning("Event target not found: {} in {}", shown(target), templatePath_);
        return;
    }
    for (const auto& owned : o->components()) {
        Component& c = *owned;
        if (!c.alive()) continue;
        // The lookup uses the component's runtime type. The first living component with a hook of
        // that name is bound and later ones are not.
        if (const Hooks::Call* hook = Hooks::find(std::type_index(typeid(c)), hookName)) {
            std::optional<Json> arg;
            // Tests isMissing rather than exists, so a written null is passed on as null and only
            // an absent `arg` leaves the optional empty.
            if (const JsonNode a = entry["arg"]; !a.isMissing()) arg = *a.raw();
            out.add(Ref<Component>(&c), hookName, *hook, std::move(arg));
            return;
        }
    }
    Log::warning("Unknown hook {} on {} in {}", hookName, shown(target), templatePath_);
}

void FieldReader::warnUnresolved(std::string_view key, const JsonNode& value) const {
    Log::warning("Unresolved reference {} (field {}) in {}", shown(value), key, templatePath_);
}

void FieldReader::warnMissingComponent(std::string_view key, const JsonNode& value, const char* typeName) const {
    Log::warning("Reference {} (field {}) in {} has no component of type {}", shown(value), key,
                 templatePath_, typeName);
}

} // namespace eng
