/*
 * Fetches a document, picks out the settings of one environment and serves values from them by
 * key. An answer replaces `values_` before `onFetched` is emitted, so listeners already read the
 * new settings. Found settings are also written to disk, to be used when a later fetch brings
 * none.
 */
#include "platform/DesktopRemoteConfigService.h"

#include "engine/DataFiles.h"
#include "engine/JsonNode.h"
#include "engine/Log.h"

namespace platform {

DesktopRemoteConfigService::DesktopRemoteConfigService(eng::Engine& engine, JsonSource source,
                                                       std::filesystem::path dataFolder)
    : source_(std::move(source)), dataFolder_(std::move(dataFolder)), calls_(engine) {}

void DesktopRemoteConfigService::fetch(const eng::Json&, const eng::Json&) {
    // Copied, so that a setEnvironmentId() during the fetch does not change which settings the
    // answer is matched to.
    const std::string environmentId = environmentId_;
    if (environmentId.empty()) {
        eng::Log::warning("{}: no environment id; using default values", source_.what());
        // Posted, so listeners are not called from inside fetch(); the previous values stay
        // readable until then.
        calls_.post([this] {
            values_ = eng::Json::object();
            onFetched.emit(ConfigOrigin::Default);
        });
        return;
    }
    source_.fetch(calls_, [this, environmentId](std::optional<eng::Json> document) {
        answer(environmentId, std::move(document));
    });
}

void DesktopRemoteConfigService::answer(const std::string& environmentId, std::optional<eng::Json> document) {
    // No document gives an empty node, which fails the object test below and leads to the same
    // fallbacks as an absent environment.
    const eng::JsonNode settings = document ? eng::JsonNode(*document)[environmentId] : eng::JsonNode();
    if (settings.isObject()) {
        values_ = *settings.raw();
        // Called after the assignment because keep() writes out `values_`.
        keep(environmentId);
        onFetched.emit(ConfigOrigin::Remote);
        return;
    }
    // Ids stay out of the log: they identify the game to the service.
    if (document) eng::Log::warning("{}: no settings for the environment asked for", source_.what());
    if (auto previous = kept(environmentId)) {
        values_ = std::move(*previous);
        onFetched.emit(ConfigOrigin::Cached);
        return;
    }
    values_ = eng::Json::object();
    onFetched.emit(ConfigOrigin::Default);
}

// The id is stored beside the values so that kept() can tell whose settings they are.
void DesktopRemoteConfigService::keep(const std::string& environmentId) const {
    if (dataFolder_.empty()) return;
    eng::DataFiles(dataFolder_)
        .writeText(kCacheFileName, eng::compactText(eng::Json{{"environmentId", environmentId}, {"values", values_}}));
}

std::optional<eng::Json> DesktopRemoteConfigService::kept(const std::string& environmentId) const {
    if (dataFolder_.empty()) return std::nullopt;
    const eng::DataFiles files(dataFolder_);
    // No file yet is normal, as before the first successful fetch, and passes without a warning.
    if (!files.exists(kCacheFileName)) return std::nullopt;
    auto text = files.readText(kCacheFileName);
    eng::Json cache;
    if (!text || !eng::parseJson(*text, cache)) {
        eng::Log::warning("{}: the kept answer {} is unreadable; ignored", source_.what(), kCacheFileName);
        return std::nullopt;
    }
    const eng::JsonNode node(cache);
    // An answer kept for another environment is ignored, so switching ids never brings back the
    // wrong settings.
    if (node["environmentId"].textOr() != environmentId || !node["values"].isObject()) return std::nullopt;
    return *node["values"].raw();
}

// Before the first answer `values_` is an empty object, so a lookup gives `fallback`.
std::string DesktopRemoteConfigService::getJson(std::string_view key, std::string_view fallback) const {
    return eng::JsonNode(values_)[key].textOr(fallback);
}

} // namespace platform
