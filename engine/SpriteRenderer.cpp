#include "engine/SpriteRenderer.h"

#include "engine/ComponentTypes.h"
#include "engine/Engine.h"
#include "engine/FieldReader.h"
#include "engine/Log.h"
#include "engine/SpriteAtlas.h"

#include <string_view>

namespace eng {
namespace {

constexpr std::string_view kAssetPrefix = "res:";

// [r, g, b] or [r, g, b, a] in 0..1; nothing for anything else.
std::optional<Color> readColor(const JsonNode& value) {
    if (!value.isArray() || value.size() < 3 || value.size() > 4) return std::nullopt;
    for (const JsonNode& channel : value.items())
        if (!channel.isNumber()) return std::nullopt;
    return Color{value[0].asFloat(), value[1].asFloat(), value[2].asFloat(),
                 value.size() == 4 ? value[3].asFloat() : 1.0f};
}

} // namespace

void SpriteRenderer::registerType() {
    static const bool registered = (ComponentTypes::add<SpriteRenderer>("SpriteRenderer"), true);
    (void)registered;
}

Bounds SpriteRenderer::worldBounds() const {
    const Pose pose = object().worldPose();
    if (!sprite_) return {pose.position, {}};
    return Bounds::ofRect(pose, sprite_->localMin(), sprite_->localMax());
}

void SpriteRenderer::readFields(const FieldReader& fields) {
    const JsonNode node = fields.node();
    // Not FieldReader::asset: a sprite reference carries "#name", which is no content path.
    if (const JsonNode ref = node["sprite"]; ref.exists()) {
        const std::string text = ref.textOr();
        if (!ref.isString() || !std::string_view(text).starts_with(kAssetPrefix)) {
            Log::warning("Sprite of {} in {} is not a \"res:\" reference: {}", object().path(),
                         fields.templatePath(), ref.compactText());
        } else {
            sprite_ = resolveSprite(engine().content(), std::string_view(text).substr(kAssetPrefix.size()));
            if (!sprite_)
                Log::warning("Sprite {} of {} in {} does not resolve; nothing is shown", text, object().path(),
                             fields.templatePath());
        }
    }
    if (const JsonNode value = node["color"]; value.exists()) {
        if (std::optional<Color> c = readColor(value))
            color_ = *c;
        else
            Log::warning("Color of {} in {} is not [r, g, b, a]: {}", object().path(), fields.templatePath(),
                         value.compactText());
    }
    if (const JsonNode order = node["sortingOrder"]; order.exists()) sortingOrder_ = order.asInt32();
    if (const JsonNode shown = node["shown"]; shown.exists()) setShown(shown.asBool());
}

} // namespace eng
