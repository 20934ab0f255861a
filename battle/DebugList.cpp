#include "battle/DebugList.h"

#include "battle/GameController.h"
#include "content/MapData.h"
#include "core/GameStatic.h"
#include "core/LevelController.h"
#include "engine/FieldReader.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "platform/DebugConsole.h"

namespace tap {

void DebugList::NotDie(int value) { GameController::notDie = value >= 0; }

void DebugList::SwapCharacter() {
    if (LevelController* level = LevelController::ins.get())
        level->isSwapCharacter = !level->isSwapCharacter;
    else
        eng::Log::warning("[DebugList] sc: no level selection to keep the swap choice");
    const GameStatic* progress = GameStatic::ins.get();
    const GameController* battle = progress ? progress->gameController.get() : nullptr;
    if (MapData* map = battle ? battle->mapData.get() : nullptr) map->SwapCharacter();
}

void DebugList::readFields(const eng::FieldReader& fields) {
    hiddenObjects = fields.refs<eng::SceneObject>("hiddenObjects");
}

void DebugList::onStart() {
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
