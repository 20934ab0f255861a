/*
 * Hides the listed objects and registers two console commands at start. The commands call static
 * functions that change shared state, so they capture nothing of this component. A swap goes
 * through the running battle when there is one; otherwise it only changes the stored choice.
 */
#include "battle/DebugList.h"

#include "battle/GameController.h"
#include "core/GameStatic.h"
#include "core/LevelController.h"
#include "engine/FieldReader.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "platform/DebugConsole.h"

namespace tap {

void DebugList::NotDie(int value) { GameController::notDie = value >= 0; }

void DebugList::SwapCharacter() {
    LevelController* level = LevelController::ins.get();
    if (!level) eng::Log::warning("[DebugList] sc: no level selection to keep the swap choice");
    // In a battle the battle's own swap turns both the choice and the map's characters.
    const GameStatic* progress = GameStatic::ins.get();
    // DebugSwapCharacter toggles the stored choice itself, so toggling it here as well would
    // cancel the change.
    if (GameController* battle = progress ? progress->gameController.get() : nullptr)
        battle->DebugSwapCharacter();
    else if (level)
        level->isSwapCharacter = !level->isSwapCharacter;
}

void DebugList::readFields(const eng::FieldReader& fields) {
    hiddenObjects = fields.refs<eng::SceneObject>("hiddenObjects");
}

void DebugList::onStart() {
    // Done before the console check, so the objects are hidden even when there is no console.
    for (const eng::Ref<eng::SceneObject>& hidden : hiddenObjects)
        if (hidden) hidden->setActive(false);
    platform::DebugConsole* console = engine().services().get<platform::DebugConsole>();
    if (!console) {
        eng::Log::warning("[DebugList] No debug console; \"kc\" and \"sc\" are not registered");
        return;
    }
    console->add("kc", "Khong chet", [](std::optional<int> value) {
        if (value)
            NotDie(*value);
        else
            eng::Log::warning("[DebugList] kc needs a whole number: below 0 turns it off, 0 or more on");
    });
    console->add("sc", "Swap Character", [](std::optional<int>) { SwapCharacter(); });
}

} // namespace tap
