#pragma once
#include "battle/PlayerHealthChange.h"
#include "engine/Component.h"
#include "engine/Ref.h"

#include <vector>

namespace tap {

class IGameController;

// A stage's own health counter, driven by its animation events: every change fires the
// triggers of the ranges the new health falls in, and reaching 0 loses the battle.
// Template fields "maxHealth", "currentHealth", "listHealthChangeTrigger": [{"minHealth": 0,
// "maxHealth": 5, "animationTrigger": "#/Path"}, ...], "gameController" ("#/Path", or set by
// code when the stage joins a battle).
class PlayerHealth2 : public eng::Component {
public:
    // The counter that started last; none once it is destroyed.
    static inline eng::Ref<PlayerHealth2> ins;

    int maxHealth = 20;
    int currentHealth = 20;
    std::vector<PlayerHealthChange> listHealthChangeTrigger;
    eng::Ref<IGameController> gameController;

    void readFields(const eng::FieldReader& fields) override;

    // Only while the battle plays.
    void Change(int delta);
    void RecoverFull();

protected:
    void onStart() override;

private:
    void ApplyTriggers();
};

} // namespace tap
