#include "battle/TextScoreBonusEffect.h"

#include "engine/Log.h"

namespace tap {

void TextScoreBonusEffect::PlayEffectByState(RatingState state, const std::string& text) {
    eng::Log::debug("Rating popup: {} {}", static_cast<int>(state), text);
}

} // namespace tap
