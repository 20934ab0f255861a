/*
 * Converts component JSON fields to typed values. The readField overloads share one pattern: an
 * absent field returns false quietly, a good one sets `out` and returns true, and a malformed one
 * is logged and returns false with `out` untouched. colorValue and vec2Value check a value without
 * logging, while spriteValue serves both sprite overloads and logs each bad reference itself.
 */
#include "engine/FieldValues.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/SpriteAtlas.h"

#include <cmath>
#include <limits>

namespace eng {
namespace {

constexpr std::string_view kAssetPrefix = "res:";

bool finiteNumber(const JsonNode& value) { return value.isNumber() && std::isfinite(value.asDouble()); }

// One sprite reference of the field `key`, logged like the field when it is bad.
bool spriteValue(const FieldReader& fields, const SceneObject& owner, std::string_view key, const JsonNode& ref,
                 std::shared_ptr<const Sprite>& out) {
    // Not FieldReader::asset: a sprite reference carries "#name", which is no content path.
    const std::string text = ref.textOr();
    if (!ref.isString() || !std::string_view(text).starts_with(kAssetPrefix)) {
        Log::warning("{} of {} in {} is not a \"res:\" reference: {}", key, owner.path(), fields.templatePath(),
                     ref.compactText());
        return false;
    }
    // The text after "res:" is passed on whole, so "res:ui#ok" is resolved as "ui#ok" in the
    // content of the owner's engine.
    auto sprite = resolveSprite(owner.engine().content(), std::string_view(text).substr(kAssetPrefix.size()));
    if (!sprite) {
        Log::warning("{} {} of {} in {} does not resolve; nothing is shown", key, text, owner.path(),
                     fields.templatePath());
        return false;
    }
    out = std::move(sprite);
    return true;
}

} // namespace

std::optional<Color> colorValue(const JsonNode& value) {
    // Three channels leave alpha at 1, so [1, 0, 0] gives opaque red; two or five entries give
    // nothing.
    if (!value.isArray() || value.size() < 3 || value.size() > 4) return std::nullopt;
    // One bad channel rejects the whole colour, so a caller never gets a partly read one.
    for (const JsonNode& channel : value.items())
        if (!finiteNumber(channel)) return std::nullopt;
    return Color{value[0].asFloat(), value[1].asFloat(), value[2].asFloat(),
                 value.size() == 4 ? value[3].asFloat() : 1.0f};
}

std::optional<Vec2> vec2Value(const JsonNode& value) {
    if (!value.isArray() || value.size() != 2 || !finiteNumber(value[0]) || !finiteNumber(value[1]))
        return std::nullopt;
    return Vec2{value[0].asFloat(), value[1].asFloat()};
}

void warnBadField(const FieldReader& fields, const SceneObject& owner, std::string_view key,
                  std::string_view expected) {
    // Reads the field again to print its JSON, so `key` must be the name of a field in `fields`,
    // not a label for one of its entries.
    Log::warning("{} of {} in {} is not {}: {}", key, owner.path(), fields.templatePath(), expected,
                 fields.node()[key].compactText());
}

bool readField(const FieldReader& fields, const SceneObject& owner, std::string_view key, Color& out) {
    const JsonNode value = fields.node()[key];
    if (!value.exists()) return false;
    if (const std::optional<Color> c = colorValue(value)) {
        out = *c;
        return true;
    }
    warnBadField(fields, owner, key, "[r, g, b, a]");
    return false;
}

bool readField(const FieldReader& fields, const SceneObject& owner, std::string_view key, Vec2& out) {
    const JsonNode value = fields.node()[key];
    if (!value.exists()) return false;
    if (const std::optional<Vec2> v = vec2Value(value)) {
        out = *v;
        return true;
    }
    warnBadField(fields, owner, key, "[x, y]");
    return false;
}

bool readField(const FieldReader& fields, const SceneObject& owner, std::string_view key, float& out) {
    const JsonNode value = fields.node()[key];
    if (!value.exists()) return false;
    // The range is tested as a double: 1e39 is finite but above the largest float, about 3.4e38,
    // so it counts as malformed.
    if (finiteNumber(value) && std::fabs(value.asDouble()) <= std::numeric_limits<float>::max()) {
        out = value.asFloat();
        return true;
    }
    warnBadField(fields, owner, key, "a number");
    return false;
}

bool readField(const FieldReader& fields, const SceneObject& owner, std::string_view key, int& out) {
    const JsonNode value = fields.node()[key];
    if (!value.exists()) return false;
    // Any finite number passes, whole or not; turning it into an int is left to asInt32.
    if (finiteNumber(value)) {
        out = value.asInt32();
        return true;
    }
    warnBadField(fields, owner, key, "a number");
    return false;
}

bool readField(const FieldReader& fields, const SceneObject& owner, std::string_view key, bool& out) {
    const JsonNode value = fields.node()[key];
    if (!value.exists()) return false;
    // Only true and false count; 0, 1 or the string "true" is logged as malformed.
    if (value.isBool()) {
        out = value.asBool();
        return true;
    }
    warnBadField(fields, owner, key, "true or false");
    return false;
}

bool readField(const FieldReader& fields, const SceneObject& owner, std::string_view key,
               std::shared_ptr<const Sprite>& out) {
    const JsonNode ref = fields.node()[key];
    if (!ref.exists()) return false;
    return spriteValue(fields, owner, key, ref, out);
}

bool readField(const FieldReader& fields, const SceneObject& owner, std::string_view key,
               std::vector<std::shared_ptr<const Sprite>>& out) {
    const JsonNode list = fields.node()[key];
    if (!list.exists()) return false;
    if (!list.isArray()) {
        warnBadField(fields, owner, key, "a list of \"res:\" references");
        return false;
    }
    // Collected apart from `out`, which keeps its old list until the new one is complete and is
    // then replaced, not appended to.
    std::vector<std::shared_ptr<const Sprite>> sprites;
    for (const JsonNode& ref : list.items())
        if (std::shared_ptr<const Sprite> sprite; spriteValue(fields, owner, key, ref, sprite))
            sprites.push_back(std::move(sprite));
    // Skipped entries leave no gap, so an index in `out` may differ from the index in the field.
    // An empty array, or one with only bad entries, sets an empty list and still returns true.
    out = std::move(sprites);
    return true;
}

} // namespace eng
