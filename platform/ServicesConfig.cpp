/*
 * Reads the outside services' settings from JSON and logs what each gap turns off. read loads the
 * file and passes its text to fromText, which parses it and hands the object to fromObject. A
 * failure on the way goes on with an empty document instead of stopping, so the result is built in
 * one place. There the kKeys table ties each JSON key to the member it fills.
 */
#include "platform/ServicesConfig.h"

#include "engine/DataFiles.h"
#include "engine/Json.h"
#include "engine/JsonNode.h"
#include "engine/Log.h"
#include "engine/TextFormat.h"

#include <algorithm>
#include <array>

namespace platform {
namespace {

// `value` is a pointer to member, so one loop can fill every setting. A null turnsOff marks the
// key that has a default instead of switching something off.
struct Key {
    const char* name;
    std::string ServicesConfig::*value;
    const char* turnsOff;  // what a missing value switches off
};

// A new setting needs a row here, or its key is reported as unknown and its member is never
// filled. The count must match the rows: a larger one leaves entries with a null name, which
// fromObject would compare with a string.
const std::array<Key, 15> kKeys = {{
    {"applicationId", &ServicesConfig::applicationId, "promotion banners and the store page"},
    {"bannerUnitId", &ServicesConfig::bannerUnitId, "the banner ad"},
    {"interstitialUnitId", &ServicesConfig::interstitialUnitId, "the first network's interstitial ad"},
    {"rewardedUnitId", &ServicesConfig::rewardedUnitId, "the first network's rewarded ad"},
    {"rewardedInterstitialUnitId", &ServicesConfig::rewardedInterstitialUnitId, "the rewarded interstitial ad"},
    {"secondaryAdsGameId", &ServicesConfig::secondaryAdsGameId, "the second ad network"},
    {"remoteConfigEnvironmentId", &ServicesConfig::remoteConfigEnvironmentId, "remote configuration"},
    {"backendApiKey", &ServicesConfig::backendApiKey, "the backend"},
    {"backendCredential", &ServicesConfig::backendCredential, "the backend"},
    {"backendCredentialSecret", &ServicesConfig::backendCredentialSecret, "the backend"},
    {"backendDomain", &ServicesConfig::backendDomain, "the backend"},
    {"backendStage", &ServicesConfig::backendStage, nullptr},
    {"staticFileServerUrl", &ServicesConfig::staticFileServerUrl, "the static file server"},
    {"storeDetailsUrl", &ServicesConfig::storeDetailsUrl, "the store page link"},
    {"connectivityCheckUrl", &ServicesConfig::connectivityCheckUrl, "the connectivity check"},
}};

// "line 3, column 7" out of the parser's message, which also quotes the text it read: that
// text may be a secret, so only the position is logged.
std::string position(const std::string& parseError) {
    const auto at = parseError.find("line ");
    if (at == std::string::npos) return "";
    const auto colon = parseError.find(':', at);
    return " at " + parseError.substr(at, colon == std::string::npos ? std::string::npos : colon - at);
}

ServicesConfig fromObject(const eng::JsonNode& object) {
    ServicesConfig config;
    for (const std::string& name : object.keys()) {
        const bool known = std::any_of(kKeys.begin(), kKeys.end(), [&](const Key& k) { return name == k.name; });
        if (!known) eng::Log::warning("Services config: unknown key {} ignored", eng::text::escapeControlBytes(name));
    }
    for (const Key& key : kKeys) {
        const eng::JsonNode node = object[key.name];
        std::string value;
        // A value of another type, such as a number, leaves `value` empty and is then handled as
        // missing.
        if (node.isString())
            value = node.textOr();
        else if (node.exists())
            eng::Log::warning("Services config: {} is not text", key.name);
        if (!key.turnsOff) {  // the stage, which has a default
            // The comparison is case-sensitive: "preview" logs this warning and becomes LIVE,
            // while an absent stage becomes LIVE without one.
            if (!value.empty() && value != "LIVE" && value != "PREVIEW")
                eng::Log::warning("Services config: {} must be LIVE or PREVIEW; LIVE is used", key.name);
            config.*key.value = value == "PREVIEW" ? "PREVIEW" : "LIVE";
            continue;
        }
        // Tested before the move below, which gives up the text.
        if (value.empty())
            eng::Log::info("Services config: {} is missing or empty; turned off: {}", key.name, key.turnsOff);
        config.*key.value = std::move(value);
    }
    return config;
}

} // namespace

bool ServicesConfig::backendEnabled() const {
    // The stage is not tested, since it always has a value.
    return !backendApiKey.empty() && !backendCredential.empty() && !backendCredentialSecret.empty() &&
           !backendDomain.empty();
}

ServicesConfig ServicesConfig::fromText(std::string_view text) {
    eng::Json json;
    std::string error;
    if (!eng::parseJson(text, json, &error)) {
        eng::Log::error("Services config is not valid JSON{}; every outside service is off", position(error));
        // An empty object lets fromObject run as usual, so the log still names each key and what
        // it turns off.
        json = eng::Json::object();
    } else if (!json.is_object()) {
        // Valid JSON such as an array or a bare string ends here, since it has no members to look
        // up.
        eng::Log::error("Services config is not a JSON object; every outside service is off");
        json = eng::Json::object();
    }
    return fromObject(eng::JsonNode(json));
}

ServicesConfig ServicesConfig::read(const std::filesystem::path& contentFolder) {
    auto text = eng::DataFiles(contentFolder).readText(kContentFile);
    if (!text) {
        eng::Log::error("Services config {} cannot be read; every outside service is off", kContentFile);
        // An empty node has no keys, so each setting is logged as missing and the stage becomes
        // LIVE.
        return fromObject(eng::JsonNode());
    }
    return fromText(*text);
}

} // namespace platform
