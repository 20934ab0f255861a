#pragma once
#include "platform/StandInPrimaryAds.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// The first network for tests: each unit id follows its script; a unit never scripted does
// not fill. Every call on the network and its ads is kept in order.
class FakePrimaryAds : public StandInPrimaryAds {
public:
    explicit FakePrimaryAds(eng::Engine& engine);

    // Applies to ads created from now on.
    void script(const std::string& unitId, AdScript script) { scripts_[unitId] = script; }
    // "initialize", "setAppVolume 0.5", "interstitial.show <unit id>", ...
    const std::vector<std::string>& calls() const { return *calls_; }

protected:
    AdScript scriptFor(const std::string& unitId) const override;
    AdCallLog callLog() const override;

private:
    std::map<std::string, AdScript> scripts_;
    // Shared with the ads, which may outlive the network.
    std::shared_ptr<std::vector<std::string>> calls_ = std::make_shared<std::vector<std::string>>();
};

} // namespace platform
