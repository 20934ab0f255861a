/*
 * Makes the content components creatable by name and connects the level controller to the map
 * reader. The core's registration runs first, then the content types are added once, and the last
 * two steps run on each call.
 */
#include "content/ContentComponents.h"

#include "content/Character.h"
#include "content/EventHandler.h"
#include "content/MapData.h"
#include "content/NoteThemeData.h"
#include "content/PlayerProperty.h"
#include "content/TestCharacterController.h"
#include "core/CoreComponents.h"
#include "core/LevelController.h"
#include "engine/ComponentTypes.h"

namespace tap {

void registerContentComponents() {
    registerCoreComponents();
    // Once per process, as the core's own registration.
    static const bool registered = [] {
        eng::ComponentTypes::add<Character>("Character");
        eng::ComponentTypes::add<MapData>("MapData");
        eng::ComponentTypes::add<NoteThemeData>("NoteThemeData");
        eng::ComponentTypes::add<PlayerProperty>("PlayerProperty");
        eng::ComponentTypes::add<TestCharacterController>("TestCharacterController");
        return true;
    }();
    (void)registered;
    // A plain assignment of the same function, so repeating it changes nothing.
    LevelController::mapMusicReader = &MapData::ReadMusicInst;
    Qor::EventHandler::registerType();
}

} // namespace tap
