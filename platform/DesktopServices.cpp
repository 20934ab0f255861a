/*
 * Builds the desktop implementation of each platform service and registers it under its interface
 * type in the engine's services. Folders come from the engine's configuration and content root,
 * behaviour from the command-line options. The two remote documents each get a JsonSource that
 * carries both a local file name and an optional address, with an HTTP transport only when the
 * address is set. Console commands are scheduled last, when the services are registered.
 */
#include "platform/DesktopServices.h"

#include "engine/Content.h"
#include "engine/Engine.h"
#include "engine/Http.h"
#include "platform/AppInfo.h"
#include "platform/ConsoleCommandFile.h"
#include "platform/DebugConsole.h"
#include "platform/DesktopAnalytics.h"
#include "platform/DesktopAppQuit.h"
#include "platform/DesktopAudioAnalysis.h"
#include "platform/DesktopHaptics.h"
#include "platform/DesktopLinkOpener.h"
#include "platform/DesktopPackDelivery.h"
#include "platform/DesktopPrimaryAds.h"
#include "platform/DesktopRemoteConfigService.h"
#include "platform/DesktopRemoteValues.h"
#include "platform/DesktopSecondaryAds.h"
#include "platform/DesktopStoreReview.h"
#include "platform/HttpPackFetcher.h"
#include "platform/ServicesConfig.h"

namespace platform {
namespace {

// The transport only when some document is fetched, so that file-only runs open no client.
std::shared_ptr<eng::HttpTransport> transportFor(eng::Engine& engine, const std::string& url) {
    if (url.empty()) return nullptr;
    // The result is dropped: the call is made first so that the HTTP client is set up before its
    // transport is taken from the services.
    eng::http(engine);
    return engine.services().share<eng::HttpTransport>();
}

} // namespace

void installDesktopServices(eng::Engine& engine, const DesktopServicesOptions& options) {
    eng::Services& services = engine.services();
    const std::filesystem::path dataFolder = engine.config().dataDir;
    const std::filesystem::path contentFolder = engine.content().baseRoot();

    auto config = std::make_shared<ServicesConfig>(ServicesConfig::read(contentFolder));
    // AppInfo copies the application id out of config, so it has to be built before config is
    // moved into the services below. Do not use config after that move.
    services.set<AppInfo>(std::make_shared<AppInfo>(AppInfo{.id = config->applicationId,
                                                            .developmentBuild = options.developmentBuild,
                                                            .mobile = false,
                                                            .dataFolder = dataFolder,
                                                            .contentFolder = contentFolder,
                                                            .locale = AppInfo::localeFromEnvironment()}));
    services.set<ServicesConfig>(std::move(config));

    services.set<PrimaryAds>(std::make_shared<DesktopPrimaryAds>(engine, options.ads));
    services.set<SecondaryAds>(std::make_shared<DesktopSecondaryAds>(engine, options.ads));
    services.set<Analytics>(std::make_shared<DesktopAnalytics>(dataFolder));
    services.set<RemoteValues>(std::make_shared<DesktopRemoteValues>(
        engine, JsonSource("Remote values", dataFolder, DesktopRemoteValues::kFileName, options.remoteValuesUrl,
                           transportFor(engine, options.remoteValuesUrl))));
    // Takes the data folder twice: once inside the JsonSource, to find the document, and once for
    // the service itself.
    services.set<RemoteConfigService>(std::make_shared<DesktopRemoteConfigService>(
        engine,
        JsonSource("Remote configuration", dataFolder, DesktopRemoteConfigService::kFileName, options.remoteConfigUrl,
                   transportFor(engine, options.remoteConfigUrl)),
        dataFolder));
    services.set<Haptics>(std::make_shared<DesktopHaptics>(options.developmentBuild));
    services.set<StoreReview>(std::make_shared<DesktopStoreReview>());
    services.set<LinkOpener>(std::make_shared<DesktopLinkOpener>(!engine.config().headless));
    services.set<AppQuit>(std::make_shared<DesktopAppQuit>(engine));
    services.set<DebugConsole>(std::make_shared<DebugConsole>());
    services.set<AudioAnalysis>(std::make_shared<DesktopAudioAnalysis>(engine));
    // Without a pack folder option, packs are looked for beside the content folder: /game/content
    // gives /game/content/../packs, which normalises to /game/packs. An empty server address
    // passes an empty PackFetcher, which stands for no downloads.
    services.set<PackDelivery>(std::make_shared<DesktopPackDelivery>(
        engine, options.packFolder.value_or((contentFolder / ".." / "packs").lexically_normal()),
        options.packServerUrl.empty() ? PackFetcher{} : httpPackFetcher(engine, options.packServerUrl)));

    if (options.commandsFile) {
        // When the read yields nothing, no commands are scheduled and the installation still
        // completes.
        if (auto commands = ConsoleCommandFile::read(*options.commandsFile)) commands->schedule(engine);
    }
}

} // namespace platform
