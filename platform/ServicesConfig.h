#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// The build's settings for outside services, read at start from "config/services.json" in
// the content folder: one JSON object of text values. A missing or empty value turns off
// what needs it, and its key's name is logged. No value is ever logged: the backend's key,
// credential and secret are secrets, and the ids identify the game to outside services.
struct ServicesConfig {
    static constexpr const char* kContentFile = "config/services.json";

    // The store's application id; the game's own id for promotions and the store page.
    std::string applicationId;
    // The first ad network's units.
    std::string bannerUnitId;
    std::string interstitialUnitId;
    std::string rewardedUnitId;
    std::string rewardedInterstitialUnitId;
    std::string secondaryAdsGameId;
    std::string remoteConfigEnvironmentId;
    std::string backendApiKey;
    std::string backendCredential;
    std::string backendCredentialSecret;
    std::string backendDomain;
    // "LIVE" or "PREVIEW"; anything else reads as LIVE.
    std::string backendStage = "LIVE";
    std::string staticFileServerUrl;
    std::string storeDetailsUrl;
    std::string connectivityCheckUrl;

    // The key, credential, secret and domain are all set.
    bool backendEnabled() const;

    // Reads kContentFile under the content folder. Never fails: a missing file or bad text
    // gives every service off, with log lines.
    static ServicesConfig read(const std::filesystem::path& contentFolder);
    static ServicesConfig fromText(std::string_view text);
};

} // namespace platform
