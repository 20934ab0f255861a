/*
 * Turns template fields into loaded clips. The single and the list reader both end in loadNow,
 * which asks the installed audio system's loader for the clip, so a component holds its clips as
 * soon as its fields are read.
 */
#include "core/AudioClipField.h"

#include "engine/AudioSystem.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/FieldValues.h"
#include "engine/Log.h"

#include <optional>
#include <string>

namespace tap {
namespace {

constexpr std::string_view kAssetPrefix = "res:";

} // namespace

std::shared_ptr<const eng::AudioClip> AudioClipField::read(const eng::FieldReader& fields,
                                                           const eng::Component& owner, std::string_view key) {
    const std::optional<std::string> path = fields.asset(key);
    return path ? loadNow(owner.engine(), *path) : nullptr;
}

std::vector<std::shared_ptr<const eng::AudioClip>> AudioClipField::readList(const eng::FieldReader& fields,
                                                                            const eng::Component& owner,
                                                                            std::string_view key) {
    std::vector<std::shared_ptr<const eng::AudioClip>> clips;
    const eng::JsonNode list = fields.node()[key];
    // Leaving the field out is allowed and gives an empty list without a warning; only a field
    // that is present but no array is reported.
    if (!list.exists()) return clips;
    if (!list.isArray()) {
        eng::warnBadField(fields, owner.object(), key, "a list of \"res:\" clip references");
        return clips;
    }
    for (const eng::JsonNode& item : list.items()) {
        const std::string text = item.textOr();
        if (!item.isString() || !std::string_view(text).starts_with(kAssetPrefix)) {
            eng::warnBadField(fields, owner.object(), key, "a list of \"res:\" clip references");
            // One bad entry does not cost the rest of the list, but later clips move up a place,
            // so an index here can differ from the index in the template.
            continue;
        }
        // The loader takes a path without the prefix: "res:Audio/x" becomes "Audio/x".
        const std::string_view path = std::string_view(text).substr(kAssetPrefix.size());
        clips.push_back(loadNow(owner.engine(), path));
    }
    return clips;
}

std::shared_ptr<const eng::AudioClip> AudioClipField::loadNow(eng::Engine& engine, std::string_view path) {
    eng::AudioSystem* audio = engine.services().get<eng::AudioSystem>();
    // Without an audio system a load ends in null, so callers must be ready for an empty pointer.
    if (!audio) {
        eng::Log::error("[AudioClipField] No sound installed: can not load " + std::string(path));
        return nullptr;
    }
    return audio->loader().loadContentNow(path);
}

} // namespace tap
