/*
 * Plays the whole list when numAnimationRandom is zero or less; otherwise shuffles a copy of the
 * live entries and plays that many from its front.
 */
#include "core/AnimationClipTrigger.h"

#include "core/ListExtensions.h"
#include "engine/FieldValues.h"

#include <algorithm>
#include <cstddef>

namespace tap {

void AnimationClipTrigger::readFields(const eng::FieldReader& fields) {
    animations = fields.refs<eng::ClipPlayer>("animations");
    eng::readField(fields, object(), "numAnimationRandom", numAnimationRandom);
}

void AnimationClipTrigger::Trigger() {
    if (numAnimationRandom <= 0) {
        for (const eng::Ref<eng::ClipPlayer>& player : animations)
            if (player) player->playAll();
        return;
    }
    std::vector<eng::Ref<eng::ClipPlayer>> picks;
    for (const eng::Ref<eng::ClipPlayer>& player : animations)
        if (player) picks.push_back(player);
    // Shuffling the copy leaves the order of animations alone. With 5 live players and a count of
    // 2, picks[0] and picks[1] play, so no list entry is picked twice.
    ListExtensions::Shuffle(picks);
    numAnimationRandom = std::min(numAnimationRandom, static_cast<int>(picks.size()));
    for (std::size_t i = 0; i < static_cast<std::size_t>(numAnimationRandom); ++i)
        if (picks[i]) picks[i]->playAll();
}

} // namespace tap
