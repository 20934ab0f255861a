#pragma once
#include "engine/Color.h"
#include "engine/FieldReader.h"
#include "engine/JsonNode.h"
#include "engine/Sprite.h"
#include "engine/Vec.h"

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

class SceneObject;

// [r, g, b] or [r, g, b, a] in 0..1; nothing for anything else.
std::optional<Color> colorValue(const JsonNode& value);
// [x, y]; nothing for anything else.
std::optional<Vec2> vec2Value(const JsonNode& value);

// Component fields read by one rule: a field left out keeps `out` as it is; a
// malformed one is logged with the object and the template and keeps it too.
// True when `out` was set from the field.
bool readField(const FieldReader& fields, const SceneObject& owner, std::string_view key, Color& out);
bool readField(const FieldReader& fields, const SceneObject& owner, std::string_view key, Vec2& out);
// A finite number.
bool readField(const FieldReader& fields, const SceneObject& owner, std::string_view key, float& out);
bool readField(const FieldReader& fields, const SceneObject& owner, std::string_view key, int& out);
bool readField(const FieldReader& fields, const SceneObject& owner, std::string_view key, bool& out);

// A sprite written "res:<atlas>#<name>" or "res:<image>".
bool readField(const FieldReader& fields, const SceneObject& owner, std::string_view key,
               std::shared_ptr<const Sprite>& out);
// A list of such sprites; entries that are not one are logged and skipped.
bool readField(const FieldReader& fields, const SceneObject& owner, std::string_view key,
               std::vector<std::shared_ptr<const Sprite>>& out);

// Logs that `key` is set but is not `expected`.
void warnBadField(const FieldReader& fields, const SceneObject& owner, std::string_view key,
                  std::string_view expected);

// One of a few names, e.g. {{"horizontal", Fill::Horizontal}, {"vertical", Fill::Vertical}}.
template <class E>
bool readField(const FieldReader& fields, const SceneObject& owner, std::string_view key, E& out,
               std::initializer_list<std::pair<std::string_view, E>> names) {
    const JsonNode value = fields.node()[key];
    if (!value.exists()) return false;
    if (value.isString())
        for (const auto& [name, e] : names)
            if (value.textOr() == name) {
                out = e;
                return true;
            }
    std::string expected;
    for (const auto& [name, e] : names) expected += (expected.empty() ? "one of " : ", ") + std::string(name);
    warnBadField(fields, owner, key, expected);
    return false;
}

} // namespace eng
