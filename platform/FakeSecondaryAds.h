#pragma once
#include "platform/StandInSecondaryAds.h"

#include <map>
#include <string>
#include <vector>

namespace platform {

// The second network for tests: the scripted placements load after initialisation, each
// following its script; any other placement is never ready. Every call is kept in order.
class FakeSecondaryAds : public StandInSecondaryAds {
public:
    explicit FakeSecondaryAds(eng::Engine& engine);

    // Takes effect at the placement's next load (fills) or show (how it ends). Script
    // placements before initialising the network, so that they load.
    void script(const std::string& placement, AdScript script) { scripts_[placement] = script; }
    // "initialize <game id> testMode=true", "show rewardedVideo", ...
    const std::vector<std::string>& calls() const { return calls_; }

protected:
    AdScript scriptFor(const std::string& placement) const override;
    std::vector<std::string> placements() const override;
    void record(std::string_view call, std::string_view detail) override;

private:
    std::map<std::string, AdScript> scripts_;
    std::vector<std::string> calls_;
};

} // namespace platform
