/*
 * Keeps a health number between 0 and a maximum and fires animation triggers by the range it falls
 * in. Starting, Change and RecoverFull all end up in ApplyTriggers, and Change then reports a loss
 * to the controller when the health is gone.
 */
#include "battle/PlayerHealth2.h"

#include "battle/IGameController.h"
#include "engine/FieldReader.h"
#include "engine/FieldValues.h"
#include "engine/Log.h"

#include <algorithm>
#include <cstddef>

namespace tap {

void PlayerHealth2::readFields(const eng::FieldReader& fields) {
    const eng::SceneObject& self = object();
    eng::readField(fields, self, "maxHealth", maxHealth);
    eng::readField(fields, self, "currentHealth", currentHealth);
    gameController = fields.ref<IGameController>("gameController");
    const eng::JsonNode list = fields.node()["listHealthChangeTrigger"];
    if (!list.exists()) return;
    if (!list.isArray()) {
        eng::warnBadField(fields, self, "listHealthChangeTrigger", "a list");
        return;
    }
    // Cleared only once the field is known to be a list, so a missing or malformed one leaves the
    // existing ranges in place. Entries that are not objects are skipped and the rest still load.
    listHealthChangeTrigger.clear();
    const std::vector<eng::JsonNode> entries = list.items();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i].isObject()) {
            eng::Log::warning("Health range {} of {} in {} is not an object: {}", i, self.path(), fields.templatePath(),
                              entries[i].compactText());
            continue;
        }
        const eng::FieldReader entry = fields.nested(*entries[i].raw());
        PlayerHealthChange change;
        eng::readField(entry, self, "minHealth", change.minHealth);
        eng::readField(entry, self, "maxHealth", change.maxHealth);
        change.animationTrigger = entry.ref<DoTrigger>("animationTrigger");
        listHealthChangeTrigger.push_back(change);
    }
}

void PlayerHealth2::onStart() {
    // Set before the triggers fire, so whatever they start can already find this counter.
    ins = this;
    ApplyTriggers();
}

void PlayerHealth2::ApplyTriggers() {
    // A copy: a trigger may change the list or this counter.
    const std::vector<PlayerHealthChange> changes = listHealthChangeTrigger;
    // Both ends of a range count and ranges may overlap: at health 5, the ranges 0 to 5 and 5 to
    // 10 both fire. A range fires on every call that finds the health inside it, not just on
    // entering it.
    for (const PlayerHealthChange& change : changes)
        if (change.minHealth <= currentHealth && currentHealth <= change.maxHealth)
            if (DoTrigger* trigger = change.animationTrigger.get()) trigger->Trigger();
}

void PlayerHealth2::Change(int delta) {
    IGameController* controller = gameController.get();
    if (!controller || controller->battleState() != GameState::PLAYING) return;
    eng::Log::info("ChangePlayerHealth2 {}", delta);
    // With a maximum of 20, 18 plus 5 stops at 20, and 3 minus 5 stops at 0.
    currentHealth = std::max(0, std::min(currentHealth + delta, maxHealth));
    ApplyTriggers();
    // Comes after the triggers, so the animation for zero health is fired before the battle is
    // told of the loss.
    if (currentHealth <= 0) controller->PreGameOver();
}

// Needs no controller and does not look at the battle state, unlike Change.
void PlayerHealth2::RecoverFull() {
    currentHealth = maxHealth;
    ApplyTriggers();
}

} // namespace tap
