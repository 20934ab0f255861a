/*
 * Remembers the compiled-in value of the tuning fields, lists which of them the remote
 * configuration may overwrite, and can put the defaults back. Both halves work through pointers to
 * the static fields, so the remote reader and restoreDefaults write the very variables the game
 * reads. A new field has to be added to kDefaults to be restored, and to one of the remote tables
 * if it is to have a key.
 */
#include "core/GameConstants.h"

#include "platform/AppInfo.h"
#include "platform/ServicesConfig.h"

#include <tuple>

namespace tap {
namespace {

using G = GameConstants;

// A field and the value it held when it was first seen.
template <class T>
struct Kept {
    // Points at the live field, while value below is a separate copy that later writes to the
    // field don't touch.
    T* field;
    T value;
};

// Takes references so that it can store the address of each field; by-value parameters would leave
// pointers to dead copies.
template <class... T>
std::tuple<Kept<T>...> keepAll(T&... fields) {
    return {Kept<T>{&fields, fields}...};
}

// Every field but storeUrl, copied during static initialisation: the fields are all
// constant-initialised, so this sees the compiled-in defaults before any code can change them.
const auto kDefaults = keepAll(
    G::songUnlockSetupVersion, G::adsToUnlockSong, G::adsToUnlockTable, G::starsToUnlockSong, G::starsToUnlockTable,
    G::maxRecentUnlocks, G::weekOrder, G::defaultDifficultyMode, G::maxWeeksInGame, G::boostHealthRate,
    G::boostSpeedDownRate, G::boostSpeedUpRate, G::defaultScoreStar1, G::defaultScoreStar2, G::defaultScoreStar3,
    G::maxHealth, G::healthIncreaseStep, G::healthDecreaseStep, G::maxRevivals, G::defaultBoxSpeed,
    G::defaultBoxSize, G::maxLongNoteLength, G::linePositionY, G::maxCameraAspect, G::touchLineRange,
    G::maxJudgeRange, G::musicTimeOffset, G::chartTimeOffset, G::minOpponentNoteGap, G::showOpponentNotesInTutorial,
    G::beatsPerSideSwitch, G::focusChangeBeats, G::minFocusChangeTime, G::minFocusChangeDistance, G::showCharacters,
    G::replayDialogType, G::isTestMode, G::playsBeforeAds, G::mainAdInterval, G::otherAdInterval,
    G::playsBeforeSceneAd, G::keepBannerInGame, G::levelsBeforeGameBanner, G::showPromoBanners,
    G::bannersFromRemoteConfig, G::useBackendApi, G::useBackupServer, G::showCharacterSelection, G::mainColor,
    G::disableColor, G::brightColor, G::buttonColor, G::darkColor, G::playsBeforeRate, G::mnbgen);

// The keys in these tables are matched as text against the remote configuration, so they must stay
// as they are even when a field is renamed.
const G::Remote<eng::Color> kRemoteColors[] = {
    {"maColor", &G::mainColor},   {"disColor", &G::disableColor}, {"brColor", &G::brightColor},
    {"buColor", &G::buttonColor}, {"daColor", &G::darkColor},
};

// On/off settings such as showPromoBanners are here too, since they are integers holding 0 or 1.
// isTestMode is a bool and has no remote key.
const G::Remote<std::int32_t> kRemoteInts[] = {
    {"NATUSONG", &G::adsToUnlockSong},
    {"NSTUSONG", &G::starsToUnlockSong},
    {"NTPGCSADS", &G::playsBeforeAds},
    {"TBTAVIDEO", &G::mainAdInterval},
    {"TBTAVIDEO2", &G::otherAdInterval},
    {"NTPGCSRATE", &G::playsBeforeRate},
    {"MNBGEN", &G::mnbgen},
    {"TPGSCSA", &G::playsBeforeSceneAd},
    {"MAXHEL", &G::maxHealth},
    {"MAXHLNC", &G::maxLongNoteLength},
    {"HINSAM", &G::healthIncreaseStep},
    {"HDCSAM", &G::healthDecreaseStep},
    {"ISOPNINTU", &G::showOpponentNotesInTutorial},
    {"ISSHADSPU", &G::showPromoBanners},
    {"ISSHOWCHAR", &G::showCharacters},
    {"ISBINGAME", &G::keepBannerInGame},
    {"ISUSEBSER", &G::useBackupServer},
    {"NUMBCFCHAR", &G::focusChangeBeats},
    {"MAXWSIGAME", &G::maxWeeksInGame},
    {"ISSHCHSELEC", &G::showCharacterSelection},
    {"ISCLLAPI", &G::useBackendApi},
    {"SDWEEKSRT", &G::weekOrder},
    {"CTSBTCHPL", &G::beatsPerSideSwitch},
    {"NUMLVSBING", &G::levelsBeforeGameBanner},
    {"NUMREVIVAL", &G::maxRevivals},
    {"REPLDLGTYPE", &G::replayDialogType},
    {"ISGBANNERFU", &G::bannersFromRemoteConfig},
    {"DGDMODE", &G::defaultDifficultyMode},
};

const G::Remote<float> kRemoteFloats[] = {
    {"DBSPEED", &G::defaultBoxSpeed},
    {"DBSIZE", &G::defaultBoxSize},
    {"DTPMUSIC", &G::musicTimeOffset},
    {"DTCDEF", &G::chartTimeOffset},
    {"MINTCF", &G::minFocusChangeTime},
    {"MINDCF", &G::minFocusChangeDistance},
    {"OBOXT", &G::touchLineRange},
    {"LINEPOSY", &G::linePositionY},
    {"MINTSOAMN", &G::minOpponentNoteGap},
    {"MAXMTTAREA", &G::maxJudgeRange},
};

} // namespace

// The spans view arrays with static lifetime, so callers may keep them.
std::span<const G::Remote<eng::Color>> GameConstants::remoteColors() { return kRemoteColors; }
std::span<const G::Remote<std::int32_t>> GameConstants::remoteInts() { return kRemoteInts; }
std::span<const G::Remote<float>> GameConstants::remoteFloats() { return kRemoteFloats; }

void GameConstants::restoreDefaults(const platform::ServicesConfig* config, const platform::AppInfo* app) {
    // Writes each copy back through its pointer. If the remote reader had set maxHealth to 50, it
    // becomes 30 again, so remote values have to be applied after this call, not before.
    std::apply([](const auto&... kept) { ((*kept.field = kept.value), ...); }, kDefaults);
    // Cleared first, so a repeated call without a usable config or id does not keep the earlier
    // address.
    storeUrl.clear();
    // The id is appended with no separator, so the configured address must already end where the
    // id belongs.
    if (config && app && !config->storeDetailsUrl.empty() && !app->id.empty())
        storeUrl = config->storeDetailsUrl + app->id;
}

} // namespace tap
