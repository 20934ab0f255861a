#pragma once
#include "platform/DeferredCalls.h"
#include "platform/JsonSource.h"
#include "platform/RemoteConfigService.h"

#include <filesystem>

namespace platform {

// The remote-configuration service on the desktop. Its source holds one JSON object per
// environment id: {"<environment id>": {"banner": {...}}}. A fetch that finds the environment
// answers Remote and keeps the answer in the data folder; one that does not falls back to that
// kept answer (Cached) or to no settings at all (Default). The attributes change nothing here.
class DesktopRemoteConfigService : public RemoteConfigService {
public:
    static constexpr const char* kFileName = "remote_config.json";
    static constexpr const char* kCacheFileName = "remote_config_cache.json";

    // `dataFolder` holds the kept answer; empty keeps none.
    DesktopRemoteConfigService(eng::Engine& engine, JsonSource source, std::filesystem::path dataFolder);

    void setEnvironmentId(std::string id) override { environmentId_ = std::move(id); }
    void fetch(const eng::Json& userAttributes, const eng::Json& appAttributes) override;
    std::string getJson(std::string_view key, std::string_view fallback) const override;

private:
    void answer(const std::string& environmentId, std::optional<eng::Json> document);
    void keep(const std::string& environmentId) const;
    std::optional<eng::Json> kept(const std::string& environmentId) const;

    JsonSource source_;
    std::filesystem::path dataFolder_;
    DeferredCalls calls_;
    std::string environmentId_;
    eng::Json values_ = eng::Json::object();
};

} // namespace platform
