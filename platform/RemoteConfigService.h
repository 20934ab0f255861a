#pragma once
#include "engine/Json.h"
#include "engine/Signal.h"

#include <string>
#include <string_view>

namespace platform {

// Where the settings in force came from after a fetch.
enum class ConfigOrigin {
    Default,  // nothing fetched and nothing cached: no settings
    Cached,   // the last answer of an earlier run
    Remote,   // fresh from the service
};

// The remote-configuration service: per-environment settings, each a JSON value by key.
class RemoteConfigService {
public:
    virtual ~RemoteConfigService() = default;

    // The environment whose settings a fetch asks for; an empty id fetches only defaults.
    virtual void setEnvironmentId(std::string id) = 0;
    // Asks for the environment's settings; onFetched reports the outcome in a later frame.
    virtual void fetch(const eng::Json& userAttributes, const eng::Json& appAttributes) = 0;
    // The key's value as JSON text (a string value: its contents), or `fallback`.
    virtual std::string getJson(std::string_view key, std::string_view fallback) const = 0;

    eng::Signal<ConfigOrigin> onFetched;
};

} // namespace platform
