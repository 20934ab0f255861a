#pragma once
#include "engine/Color.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace platform {
struct AppInfo;
struct ServicesConfig;
} // namespace platform

namespace tap {

// The game-wide tuning values. Everything is a plain field read directly where it is used;
// the remote configuration reader overwrites the ones that have a remote key.
class GameConstants {
    // The derived colours start from this, whatever the main colour is later set to.
    static constexpr eng::Color kDefaultMainColor = {160 / 255.f, 221 / 255.f, 255 / 255.f, 1.f};

public:
    using IntGrid3x2 = std::array<std::array<std::int32_t, 2>, 3>;
    using IntGrid2x2 = std::array<std::array<std::int32_t, 2>, 2>;

    // Progress and unlocking. Table rows are (bound on songs unlocked so far, amount needed).
    static inline std::int32_t songUnlockSetupVersion = 16;
    static inline std::int32_t adsToUnlockSong = 3;
    static inline IntGrid3x2 adsToUnlockTable = {{{1, 1}, {1, 2}, {99999, 3}}};
    static inline std::int32_t starsToUnlockSong = 3;
    static inline IntGrid2x2 starsToUnlockTable = {{{1, 1}, {99999, 3}}};
    static inline std::int32_t maxRecentUnlocks = 2;

    // Level selection and boosts. One decimal digit per story week; digit d is catalogue week d - 1.
    static inline std::int32_t weekOrder = 123456789;
    static inline std::int32_t defaultDifficultyMode = 1;
    static inline std::int32_t maxWeeksInGame = 100000;
    static inline float boostHealthRate = 2.0f;
    static inline float boostSpeedDownRate = 0.8f;
    static inline float boostSpeedUpRate = 2.0f;

    // Star scores of a chart that names none.
    static inline std::int32_t defaultScoreStar1 = 10;
    static inline std::int32_t defaultScoreStar2 = 20;
    static inline std::int32_t defaultScoreStar3 = 1000;

    // Battle.
    static inline std::int32_t maxHealth = 30;
    static inline std::int32_t healthIncreaseStep = 1;
    static inline std::int32_t healthDecreaseStep = 2;
    static inline std::int32_t maxRevivals = 2;
    static inline float defaultBoxSpeed = 8.0f;
    static inline float defaultBoxSize = 1.6f;
    static inline std::int32_t maxLongNoteLength = 3;
    static inline float linePositionY = -2.9f;
    static inline float maxCameraAspect = 0.6f;
    static inline float touchLineRange = 1.5f;
    static inline float maxJudgeRange = 2.0f;
    static inline float musicTimeOffset = 0.05f;
    static inline float chartTimeOffset = 0.175f;
    static inline float minOpponentNoteGap = 0.5f;
    static inline std::int32_t showOpponentNotesInTutorial = 1;
    static inline std::int32_t beatsPerSideSwitch = 16;
    static inline std::int32_t focusChangeBeats = 4;
    static inline float minFocusChangeTime = 1.0f;
    static inline float minFocusChangeDistance = 1.0f;
    static inline std::int32_t showCharacters = 1;
    static inline std::int32_t replayDialogType = 0;
    static inline bool isTestMode = false;

    // Ads, promotion banners and backend.
    static inline std::int32_t playsBeforeAds = 0;
    static inline std::int32_t mainAdInterval = 5;
    static inline std::int32_t otherAdInterval = 60;
    static inline std::int32_t playsBeforeSceneAd = 2;
    static inline std::int32_t keepBannerInGame = 0;
    static inline std::int32_t levelsBeforeGameBanner = 2;
    static inline std::int32_t showPromoBanners = 1;
    static inline std::int32_t bannersFromRemoteConfig = 0;
    static inline std::int32_t useBackendApi = 0;
    static inline std::int32_t useBackupServer = 0;

    // Menus.
    static inline std::int32_t showCharacterSelection = 1;
    static inline eng::Color mainColor = kDefaultMainColor;
    // The store's details-page address followed by the application id; built by restoreDefaults.
    static inline std::string storeUrl;

    // Remote values nothing reads yet; kept so a remote copy has somewhere to land.
    static inline eng::Color disableColor = {107 / 255.f, 107 / 255.f, 107 / 255.f, 1.f};
    static inline eng::Color brightColor = {kDefaultMainColor.r + 140 / 255.f, kDefaultMainColor.g + 70 / 255.f,
                                            kDefaultMainColor.b + 110 / 255.f, 1.f};
    static inline eng::Color buttonColor = eng::Color::black();
    static inline eng::Color darkColor = {kDefaultMainColor.r - 140 / 255.f, kDefaultMainColor.g - 70 / 255.f,
                                          kDefaultMainColor.b - 110 / 255.f, 1.f};
    static inline std::int32_t playsBeforeRate = 2;
    // Remote "MNBGEN"; what it was meant to tune is unknown.
    static inline std::int32_t mnbgen = 16;

    // A value the remote configuration reader overwrites, with the key it is read under.
    template <class T>
    struct Remote {
        std::string_view key;
        T* field;
    };
    // In the order the reader reads them: colours, then integers, then floats.
    static std::span<const Remote<eng::Color>> remoteColors();
    static std::span<const Remote<std::int32_t>> remoteInts();
    static std::span<const Remote<float>> remoteFloats();

    // Puts every value back to its compiled-in default and builds storeUrl. Called once at
    // start; tests and processes with several engines call it again. No store address or
    // no application id leaves storeUrl empty, as there is no store page to open then.
    static void restoreDefaults(const platform::ServicesConfig* config, const platform::AppInfo* app);
};

} // namespace tap
