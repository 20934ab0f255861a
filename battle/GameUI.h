#pragma once
#include "engine/Component.h"

namespace tap {

// The battle HUD and its screens. For now only the calls the battle controller makes; the HUD
// itself comes with its own task, so each call only logs.
class GameUI : public eng::Component {
public:
    // Shows the 3-2-1 countdown before play.
    void StartGameCount();
    // Shows the HUD and drops in the tap line as play begins.
    void EndAnimation();
    // Shows the score and the rating counters.
    void UpdateScoreInfo();
};

} // namespace tap
