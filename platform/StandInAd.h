#pragma once
#include "platform/AdScript.h"
#include "platform/DeferredCalls.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// What the stand-in ads of the first network share: a scripted load and a scripted show whose
// events reach the game thread in a later frame. A pending load or show keeps its ad alive, so
// every show ends in exactly one final event even when the game drops the ad meanwhile.
// Ads are made only through the create() functions of the kinds, always owned by a shared_ptr.
class StandInAd : public std::enable_shared_from_this<StandInAd> {
public:
    virtual ~StandInAd() = default;
    StandInAd(const StandInAd&) = delete;
    StandInAd& operator=(const StandInAd&) = delete;

    const std::string& unitId() const { return unitId_; }
    bool isLoaded() const { return state_ == State::Loaded; }

protected:
    using ShowEnded = std::function<void(AdShowOutcome outcome, const std::string& error)>;

    // `kind` names the ad in the call log ("interstitial").
    StandInAd(eng::Engine& engine, std::string kind, std::string unitId, AdScript script, AdCallLog log);

    // Loads unless a load is running, done, or the ad is on screen; then `done(filled)`.
    void startLoad(std::function<void(bool filled)> done);
    // Shows a loaded ad: `presented` (may be empty) runs once it is on screen, `ended` once it is
    // gone. An ad that is not loaded, or already on screen, fails to show. `ended` runs exactly
    // once per call; afterwards the ad needs a new load.
    void startShow(std::function<void()> presented, ShowEnded ended);
    void record(std::string_view call) const;

    template <class T>
    std::shared_ptr<T> self() {
        return std::static_pointer_cast<T>(shared_from_this());
    }

private:
    enum class State { Idle, Loading, Loaded, Showing };

    std::string kind_;
    std::string unitId_;
    AdScript script_;
    AdCallLog log_;
    State state_ = State::Idle;
    DeferredCalls calls_;
};

} // namespace platform
