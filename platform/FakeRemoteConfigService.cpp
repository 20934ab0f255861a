/*
 * Records each fetch and answers it after the scripted number of frames; the delivered settings
 * then back getJson.
 */
#include "platform/FakeRemoteConfigService.h"

#include "engine/JsonNode.h"

namespace platform {

void FakeRemoteConfigService::answer(ConfigOrigin origin, eng::Json settings, int frames) {
    origin_ = origin;
    answer_ = std::move(settings);
    frames_ = frames;
}

void FakeRemoteConfigService::fetch(const eng::Json& userAttributes, const eng::Json& appAttributes) {
    fetches_.push_back({environmentId_, userAttributes, appAttributes});
    // Origin and settings are copied here, so a later answer() affects only later fetches.
    calls_.postAfter(frames_, 0, [this, origin = origin_, settings = answer_] {
        // Stored before the signal, so listeners can already read the new settings.
        values_ = settings;
        onFetched.emit(origin);
    });
}

std::string FakeRemoteConfigService::getJson(std::string_view key, std::string_view fallback) const {
    return eng::JsonNode(values_)[key].textOr(fallback);
}

} // namespace platform
