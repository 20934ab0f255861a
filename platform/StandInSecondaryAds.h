#pragma once
#include "platform/AdScript.h"
#include "platform/DeferredCalls.h"
#include "platform/SecondaryAds.h"

#include <map>
#include <vector>

namespace platform {

// The second network as the desktop and test stand-ins both run it; they differ only in their
// placements, the placements' scripts and where calls are reported. A placement loads after
// initialisation and again after each show; a show watched to the end (closed, with or
// without a reward) finishes as Finished, one closed early as Skipped.
class StandInSecondaryAds : public SecondaryAds {
public:
    void initialize(const std::string& gameId, bool testMode) override;
    bool isInitialized() const override { return initialized_; }
    bool isReady(const std::string& placement) const override;
    void show(const std::string& placement) override;

protected:
    explicit StandInSecondaryAds(eng::Engine& engine);

    // Read whenever the placement loads (does it fill) and when it is shown (how it ends).
    virtual AdScript scriptFor(const std::string& placement) const = 0;
    // The placements loaded once the network is initialised.
    virtual std::vector<std::string> placements() const = 0;
    virtual void record(std::string_view call, std::string_view detail) = 0;

private:
    enum class Placement { Loading, Ready, Empty };

    void loadPlacement(const std::string& placement);
    void finish(const std::string& placement, SecondaryAdResult result);

    DeferredCalls calls_;
    bool initializing_ = false;
    bool initialized_ = false;
    bool showing_ = false;
    std::map<std::string, Placement, std::less<>> placements_;
};

} // namespace platform
