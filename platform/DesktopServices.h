#pragma once
#include "platform/DesktopAdsOptions.h"

#include <filesystem>
#include <optional>
#include <string>

namespace eng {
class Engine;
}

namespace platform {

// How the desktop stand-ins run, from the command line.
struct DesktopServicesOptions {
    DesktopAdsOptions ads{};                              // --ads=fill|never|fail
    bool developmentBuild = false;                        // --dev
    std::optional<std::filesystem::path> commandsFile{};  // --commands FILE
    // Fetched when set; otherwise read from their files in the data folder
    // (DesktopRemoteValues::kFileName, DesktopRemoteConfigService::kFileName).
    std::string remoteValuesUrl{};
    std::string remoteConfigUrl{};
    // Week packs: "<name>.zip" or "<name>/" here (none: packs/ beside the content folder),
    // and the base address a missing pack is downloaded from (none: no downloads).
    std::optional<std::filesystem::path> packFolder{};
    std::string packServerUrl{};
};

// Puts the desktop stand-in of every phone service into the engine's services: PrimaryAds,
// SecondaryAds, Analytics, RemoteValues, RemoteConfigService, Haptics, StoreReview,
// LinkOpener (a browser opens only in window mode), AppQuit, AppInfo, DebugConsole,
// PackDelivery, AudioAnalysis, and the ServicesConfig read from the content folder. Schedules the commands file when given.
void installDesktopServices(eng::Engine& engine, const DesktopServicesOptions& options);

} // namespace platform
