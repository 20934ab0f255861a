/*
 * Ties the battle's component classes to the names by which templates ask for them. It has to run
 * before a template that uses one of these names is loaded, and calling it again is harmless.
 */
#include "battle/BattleComponents.h"

#include "battle/BPMTick.h"
#include "battle/BoxBase.h"
#include "battle/DataEventHandler.h"
#include "battle/DebugList.h"
#include "battle/GameController.h"
#include "battle/GameUI.h"
#include "battle/HealthBar.h"
#include "battle/HealthBarAnimation.h"
#include "battle/InGameDebugAddToScreen.h"
#include "battle/MusicController.h"
#include "battle/MusicPlayer.h"
#include "battle/MusicTimeBar.h"
#include "battle/OnTapSprite.h"
#include "battle/PlayerHealth2.h"
#include "battle/TextScoreBonusEffect.h"
#include "battle/TouchEffect.h"
#include "content/ContentComponents.h"
#include "engine/ComponentTypes.h"

namespace tap {

void registerBattleComponents() {
    // Content components go first because the battle's are built on them. The call stands outside
    // the guard below, so it is made every time and relies on its own once-only check.
    registerContentComponents();
    // Once per process, as the content's own registration.
    static const bool registered = [] {
        // The string is the key and is independent of the class name: when a class is renamed its
        // string has to stay, or data that names it no longer finds it.
        eng::ComponentTypes::add<BPMTick>("BPMTick");
        eng::ComponentTypes::add<BoxBase>("BoxBase");
        eng::ComponentTypes::add<DataEventHandler>("DataEventHandler");
        eng::ComponentTypes::add<DebugList>("DebugList");
        eng::ComponentTypes::add<GameController>("GameController");
        eng::ComponentTypes::add<GameUI>("GameUI");
        eng::ComponentTypes::add<HealthBar>("HealthBar");
        eng::ComponentTypes::add<HealthBarAnimation>("HealthBarAnimation");
        eng::ComponentTypes::add<InGameDebugAddToScreen>("InGameDebugAddToScreen");
        eng::ComponentTypes::add<MusicController>("MusicController");
        eng::ComponentTypes::add<MusicPlayer>("MusicPlayer");
        eng::ComponentTypes::add<MusicTimeBar>("MusicTimeBar");
        eng::ComponentTypes::add<OnTapSprite>("OnTapSprite");
        eng::ComponentTypes::add<PlayerHealth2>("PlayerHealth2");
        eng::ComponentTypes::add<TextScoreBonusEffect>("TextScoreBonusEffect");
        eng::ComponentTypes::add<TouchEffect>("TouchEffect");
        // The value means nothing; it gives the static something to be initialised with, and that
        // initialisation is what C++ runs only once, even with several threads.
        return true;
    }();
    (void)registered;
}

} // namespace tap
