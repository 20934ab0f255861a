/*
 * Keeps a state for each placement and moves it with deferred calls: initialising loads the
 * placements, a fill emits onReady, and a finished show reloads its placement. One flag marks a
 * show for the whole network, so a second show meanwhile fails.
 */
#include "platform/StandInSecondaryAds.h"

#include <fmt/format.h>

namespace platform {

StandInSecondaryAds::StandInSecondaryAds(eng::Engine& engine) : calls_(engine) {}

void StandInSecondaryAds::initialize(const std::string& gameId, bool testMode) {
    record("initialize", fmt::format("{} testMode={}", gameId, testMode));
    // Repeated calls are logged but load nothing twice. An empty game id returns before the flag
    // is set, so a later call with an id still initialises.
    if (initializing_) return;
    if (gameId.empty()) {
        calls_.post([this] { onError.emit("No game id: the second ad network stays off"); });
        return;
    }
    initializing_ = true;
    calls_.post([this] {
        initialized_ = true;
        for (const std::string& placement : placements()) loadPlacement(placement);
    });
}

bool StandInSecondaryAds::isReady(const std::string& placement) const {
    auto it = placements_.find(placement);
    // Uses find because operator[] would add unknown placements and cannot be called on a const
    // map.
    return initialized_ && !showing_ && it != placements_.end() && it->second == Placement::Ready;
}

void StandInSecondaryAds::loadPlacement(const std::string& placement) {
    placements_[placement] = Placement::Loading;
    const AdScript script = scriptFor(placement);
    calls_.postAfter(script.loadFrames, 0, [this, placement, fills = script.fills] {
        placements_[placement] = fills ? Placement::Ready : Placement::Empty;
        if (fills) onReady.emit(placement);
    });
}

void StandInSecondaryAds::finish(const std::string& placement, SecondaryAdResult result) {
    // Cleared before onFinish so that a listener can show another ready placement at once. The
    // placement just shown is already Loading again and has to fill first.
    showing_ = false;
    loadPlacement(placement);
    onFinish.emit(placement, result);
}

void StandInSecondaryAds::show(const std::string& placement) {
    record("show", placement);
    if (!isReady(placement)) {
        calls_.post([this, placement] { onFinish.emit(placement, SecondaryAdResult::Failed); });
        return;
    }
    showing_ = true;
    placements_[placement] = Placement::Loading;
    const AdScript script = scriptFor(placement);
    if (script.outcome == AdShowOutcome::FailedToShow) {
        calls_.post([this, placement] { finish(placement, SecondaryAdResult::Failed); });
        return;
    }
    calls_.post([this, placement] { onStart.emit(placement); });
    const auto result =
        script.outcome == AdShowOutcome::Skipped ? SecondaryAdResult::Skipped : SecondaryAdResult::Finished;
    calls_.postAfter(script.showFrames, script.showSeconds, [this, placement, result] { finish(placement, result); });
}

} // namespace platform
