/*
 * Turns the parsed command line into engine settings, and then into the services of the engine
 * built from them. engineConfig therefore runs before the engine exists and installServices after,
 * ahead of the first scene.
 */
#include "app/Startup.h"

#include "battle/BattleComponents.h"
#include "battle/GameController.h"
#include "core/GameConstants.h"
#include "engine/AudioSystem.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "platform/AppInfo.h"
#include "platform/DesktopServices.h"
#include "platform/ServicesConfig.h"

namespace app {

eng::EngineConfig engineConfig(const CommandLine& cl, bool headless) {
    eng::EngineConfig config;
    config.headless = headless;
    // Only a headless run takes its frame step and seed from the command line; a window keeps the
    // config's own defaults.
    if (headless) {
        config.frameDt = cl.frameStep;
        config.seed = cl.seed;
    }
    config.dataDir = eng::resolveDataFolder(cl.dataDir);
    if (cl.assets) config.contentRoot = *cl.assets;
    return config;
}

void installServices(eng::Engine& engine, const CommandLine& cl) {
    tap::registerBattleComponents();
    tap::GameController::debugKeys = cl.debugKeys;
    eng::installAudio(engine);
    platform::DesktopServicesOptions options;
    options.ads.mode = *platform::DesktopAdsOptions::parseMode(cl.ads);
    options.developmentBuild = cl.dev;
    if (cl.commands) options.commandsFile = *cl.commands;
    if (cl.packs) options.packFolder = *cl.packs;
    if (cl.packServer) options.packServerUrl = *cl.packServer;
    platform::installDesktopServices(engine, options);
    // Last, because the defaults are worked out from the services config and app info looked up in
    // the engine.
    tap::GameConstants::restoreDefaults(engine.services().get<platform::ServicesConfig>(),
                                        engine.services().get<platform::AppInfo>());
}

} // namespace app
