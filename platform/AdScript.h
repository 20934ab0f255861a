#pragma once
#include <functional>
#include <string_view>

namespace platform {

// How a show of a loaded stand-in ad ends.
enum class AdShowOutcome {
    Closed,            // watched to the end and closed; no reward
    RewardThenClosed,  // watched to the end: the reward is granted, then the ad closes
    Skipped,           // closed early; no reward
    FailedToShow,      // never reached the screen
};

// How one stand-in ad behaves, decided by its network: whether a load fills, how a show
// ends, and when. Loads and shows end no earlier than the next frame.
struct AdScript {
    bool fills = true;
    AdShowOutcome outcome = AdShowOutcome::Closed;
    int loadFrames = 1;
    // A show ends once both have passed.
    int showFrames = 1;
    double showSeconds = 0;
};

// Where stand-in ads report the calls made on them ("interstitial.show", unit id).
using AdCallLog = std::function<void(std::string_view call, std::string_view unitId)>;

} // namespace platform
