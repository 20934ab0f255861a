/*
 * Looks up ad scripts by unit id and writes calls as text into a list shared with the ads.
 */
#include "platform/FakePrimaryAds.h"

namespace platform {

FakePrimaryAds::FakePrimaryAds(eng::Engine& engine) : StandInPrimaryAds(engine) {}

AdScript FakePrimaryAds::scriptFor(const std::string& unitId) const {
    auto it = scripts_.find(unitId);
    return it == scripts_.end() ? AdScript{.fills = false} : it->second;
}

AdCallLog FakePrimaryAds::callLog() const {
    // Captures the list's shared pointer and not this, so the log does not depend on the network's
    // lifetime.
    return [calls = calls_](std::string_view call, std::string_view detail) {
        calls->push_back(detail.empty() ? std::string(call) : std::string(call) + " " + std::string(detail));
    };
}

} // namespace platform
