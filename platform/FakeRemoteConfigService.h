#pragma once
#include "platform/DeferredCalls.h"
#include "platform/RemoteConfigService.h"

#include <string>
#include <vector>

namespace platform {

// The remote-configuration service for tests: every fetch gets the scripted answer (Default
// with no settings, until scripted) after the scripted number of frames. Fetches are kept.
class FakeRemoteConfigService : public RemoteConfigService {
public:
    struct Fetch {
        std::string environmentId;
        eng::Json userAttributes;
        eng::Json appAttributes;
    };

    explicit FakeRemoteConfigService(eng::Engine& engine) : calls_(engine) {}

    void answer(ConfigOrigin origin, eng::Json settings, int frames = 1);
    const std::vector<Fetch>& fetches() const { return fetches_; }

    void setEnvironmentId(std::string id) override { environmentId_ = std::move(id); }
    void fetch(const eng::Json& userAttributes, const eng::Json& appAttributes) override;
    std::string getJson(std::string_view key, std::string_view fallback) const override;

private:
    DeferredCalls calls_;
    std::string environmentId_;
    ConfigOrigin origin_ = ConfigOrigin::Default;
    eng::Json answer_ = eng::Json::object();
    int frames_ = 1;
    eng::Json values_ = eng::Json::object();
    std::vector<Fetch> fetches_;
};

} // namespace platform
