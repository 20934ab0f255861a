#include "app/Startup.h"

#include "engine/AudioSystem.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/EngineComponents.h"
#include "platform/DesktopServices.h"

namespace app {

eng::EngineConfig engineConfig(const CommandLine& cl, bool headless) {
    eng::EngineConfig config;
    config.headless = headless;
    if (headless) {
        config.frameDt = cl.frameStep;
        config.seed = cl.seed;
    }
    config.dataDir = eng::resolveDataFolder(cl.dataDir);
    if (cl.assets) config.contentRoot = *cl.assets;
    return config;
}

void installServices(eng::Engine& engine, const CommandLine& cl) {
    eng::registerEngineComponents();
    eng::installAudio(engine);
    platform::DesktopServicesOptions options;
    options.ads.mode = *platform::DesktopAdsOptions::parseMode(cl.ads);
    options.developmentBuild = cl.dev;
    if (cl.commands) options.commandsFile = *cl.commands;
    if (cl.packs) options.packFolder = *cl.packs;
    if (cl.packServer) options.packServerUrl = *cl.packServer;
    platform::installDesktopServices(engine, options);
}

} // namespace app
