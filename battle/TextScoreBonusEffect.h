#pragma once
#include "battle/RatingState.h"
#include "engine/Component.h"

#include <string>

namespace tap {

// The rating popup of a hit. For now only the call the judging makes; the popup itself comes
// with the HUD's task, so the call only logs.
class TextScoreBonusEffect : public eng::Component {
public:
    using RatingState = tap::RatingState;

    // Shows the rating, with `text` (the combo) beside it.
    void PlayEffectByState(RatingState state, const std::string& text);
};

} // namespace tap
