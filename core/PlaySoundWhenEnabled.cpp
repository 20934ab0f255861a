#include "core/PlaySoundWhenEnabled.h"

#include "core/AudioManager2.h"
#include "engine/AudioSystem.h"
#include "engine/Engine.h"
#include "engine/FieldValues.h"

#include <string>
#include <string_view>

namespace tap {
namespace {

constexpr std::string_view kAssetPrefix = "res:";

} // namespace

void PlaySoundWhenEnabled::readFields(const eng::FieldReader& fields) {
    const eng::JsonNode list = fields.node()["listAudioClip"];
    if (!list.exists()) return;
    if (!list.isArray()) {
        eng::warnBadField(fields, object(), "listAudioClip", "a list of \"res:\" clip references");
        return;
    }
    eng::AudioSystem* audio = engine().services().get<eng::AudioSystem>();
    for (const eng::JsonNode& item : list.items()) {
        const std::string text = item.textOr();
        if (!item.isString() || !std::string_view(text).starts_with(kAssetPrefix)) {
            eng::warnBadField(fields, object(), "listAudioClip", "a list of \"res:\" clip references");
            continue;
        }
        const std::string_view path = std::string_view(text).substr(kAssetPrefix.size());
        listAudioClip.push_back(audio ? audio->loader().loadContentNow(path) : nullptr);
    }
}

void PlaySoundWhenEnabled::onEnable() {
    AudioManager2* audio = AudioManager2::Instance();
    if (!audio) return;
    for (const auto& clip : listAudioClip) audio->PlaySFX(clip, "");
}

} // namespace tap
