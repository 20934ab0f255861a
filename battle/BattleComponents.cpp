#include "battle/BattleComponents.h"

#include "battle/BPMTick.h"
#include "battle/HealthBar.h"
#include "battle/HealthBarAnimation.h"
#include "battle/MusicController.h"
#include "battle/MusicPlayer.h"
#include "battle/MusicTimeBar.h"
#include "battle/PlayerHealth2.h"
#include "content/ContentComponents.h"
#include "engine/ComponentTypes.h"

namespace tap {

void registerBattleComponents() {
    registerContentComponents();
    // Once per process, as the content's own registration.
    static const bool registered = [] {
        eng::ComponentTypes::add<BPMTick>("BPMTick");
        eng::ComponentTypes::add<HealthBar>("HealthBar");
        eng::ComponentTypes::add<HealthBarAnimation>("HealthBarAnimation");
        eng::ComponentTypes::add<MusicController>("MusicController");
        eng::ComponentTypes::add<MusicPlayer>("MusicPlayer");
        eng::ComponentTypes::add<MusicTimeBar>("MusicTimeBar");
        eng::ComponentTypes::add<PlayerHealth2>("PlayerHealth2");
        return true;
    }();
    (void)registered;
}

} // namespace tap
