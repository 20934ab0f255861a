/*
 * Stores the player's progress per song in the engine's settings and answers questions about it.
 * Keys are a fixed prefix plus the song id, and the getters read the settings directly, with no
 * cached copy to go stale. Song order comes from the live LevelController, unlock prices from
 * GameConstants through SongUnlockRules. Waking publishes the object as ins and sets up the unlock
 * states, which starting follows by counting a play.
 */
#include "core/GameStatic.h"

#include "core/GameConstants.h"
#include "core/ISongList.h"
#include "core/LevelController.h"
#include "core/PlayCounter.h"
#include "core/Song.h"
#include "core/SongCatalogue.h"
#include "core/SongUnlockRules.h"
#include "engine/Engine.h"
#include "engine/FieldValues.h"

#include <algorithm>

namespace tap {
namespace {

constexpr int kMaxStars = 3;

// These strings are the save format: changing one makes the progress stored under it unreachable.
const std::string kUnlockSong = "unlock_song_";
const std::string kAdsSong = "ads_song_";
const std::string kTotalUnlock = "total_number_song_unlock";
const std::string kLastUnlocks = "last_songs_unlock";
const std::string kFavoriteSong = "favorite_song_";
const std::string kHighScore = "high_score_";
const std::string kHighScoreStar = "high_score_star_";
const std::string kSetupVersion = "setup_song_data_version";

// Needs a current engine, as the pointer is used unchecked.
eng::Settings& settings() { return eng::Engine::current()->settings(); }

// A missing entry reads as 0, which the callers take as locked, not a favourite, or no score yet.
int read(const std::string& key) { return settings().getInt(key, 0); }

// Saves after every write, so a change does not wait for some later save; a loop over many songs
// pays for a save each time.
void store(const std::string& key, int value) {
    settings().setInt(key, value);
    settings().save();
}

// Borrows the controller's own list, so use the pointer at once. Null means there is no
// controller, which the lookups below turn into 0 or a null song.
const std::vector<std::shared_ptr<Song>>* levelSongs() {
    const LevelController* level = LevelController::ins.get();
    return level ? &level->listSong : nullptr;
}

} // namespace

int GameStatic::getHighScore(const std::string& id) { return read(kHighScore + id); }

bool GameStatic::saveHighScore(const std::string& id, int score) {
    // Only a strictly better score is stored and reported; equalling the record returns false, and
    // so does a first score of 0.
    if (getHighScore(id) >= score) return false;
    store(kHighScore + id, score);
    return true;
}

int GameStatic::getHighScoreStar(const std::string& id) { return read(kHighScoreStar + id); }

bool GameStatic::saveHighScoreStar(const std::string& id, int stars) {
    // Capped before the comparison, so 5 stars against a stored 3 is no new record.
    stars = std::min(stars, kMaxStars);
    if (getHighScoreStar(id) >= stars) return false;
    store(kHighScoreStar + id, stars);
    return true;
}

bool GameStatic::isSongUnlock(const std::string& id) const { return read(kUnlockSong + id) > 0; }

void GameStatic::setSongStatus(const std::string& id, int value) { store(kUnlockSong + id, value); }

int GameStatic::getNumberAdsOfSong(const std::string& id) const { return read(kAdsSong + id); }

void GameStatic::setNumberAdsOfSong(const std::string& id, int count) { store(kAdsSong + id, count); }

int GameStatic::getTotalNumberSongUnlock() const { return read(kTotalUnlock); }

void GameStatic::setTotalNumberSongUnlock(int count) { store(kTotalUnlock, count); }

void GameStatic::countTotalNumberSongUnlock() { setTotalNumberSongUnlock(getTotalNumberSongUnlock() + 1); }

bool GameStatic::isFavoriteSong(const std::string& id) const { return read(kFavoriteSong + id) > 0; }

void GameStatic::setFavoriteSong(const std::string& id, int value) { store(kFavoriteSong + id, value); }

// Gives the index just before the first locked song, in list order: with songs 0 to 4 unlocked and
// 5 locked it returns 4. The result is 0 when song 0 is locked, when none is locked and when there
// is no list.
int GameStatic::getFirstSongLock() const {
    const auto* songs = levelSongs();
    if (!songs) return 0;
    const auto locked =
        std::find_if(songs->begin(), songs->end(), [this](const auto& song) { return !isSongUnlock(song->id); });
    if (locked == songs->end()) return 0;
    return std::max(0, static_cast<int>(locked - songs->begin()) - 1);
}

std::shared_ptr<Song> GameStatic::getSongByID(const std::string& id) const {
    const auto* songs = levelSongs();
    if (!songs) return nullptr;
    const auto found = std::find_if(songs->begin(), songs->end(), [&id](const auto& song) { return song->id == id; });
    return found == songs->end() ? nullptr : *found;
}

std::shared_ptr<Song> GameStatic::getPreviousSong(const std::string& id) const {
    const auto* songs = levelSongs();
    if (!songs) return nullptr;
    // Starts at 1 because the first song has nothing before it; asking for it gives null, like an
    // unknown id.
    for (std::size_t i = 1; i < songs->size(); ++i)
        if ((*songs)[i]->id == id) return (*songs)[i - 1];
    return nullptr;
}

std::vector<std::string> GameStatic::getListLastSongsUnlock() const {
    std::vector<std::string> ids;
    const std::string text = settings().getString(kLastUnlocks);
    // Without this, the split below would turn an empty text into a list with one empty id.
    if (text.empty()) return ids;
    std::size_t start = 0;
    // Cuts at each comma and leaves the last piece to the line after the loop: "a,b" yields "a"
    // here and "b" there.
    for (std::size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1)
        ids.push_back(text.substr(start, comma - start));
    ids.push_back(text.substr(start));
    return ids;
}

void GameStatic::setListLastSongsUnlock(const std::string& text) {
    settings().setString(kLastUnlocks, text);
    settings().save();
}

void GameStatic::setLastSongsUnlock(const std::string& id) {
    // Reads the stored list, lets the rules work in the new id under the limit of
    // maxRecentUnlocks, and writes the resulting text back.
    setListLastSongsUnlock(SongUnlockRules::addRecent(getListLastSongsUnlock(), id, GameConstants::maxRecentUnlocks));
}

int GameStatic::getNumberAdsNeedToUnLock(int unlockedCount) const {
    return SongUnlockRules::lookup(GameConstants::adsToUnlockTable, GameConstants::adsToUnlockSong, unlockedCount);
}

int GameStatic::getNumberStarNeedToUnLock(int unlockedCount) const {
    return SongUnlockRules::lookup(GameConstants::starsToUnlockTable, GameConstants::starsToUnlockSong,
                                   unlockedCount);
}

// Meant for one call per song, as the total rises each time. The list reloads last, so that it
// sees the new status, recent list and total.
void GameStatic::UnlockSong(const std::string& id) {
    setSongStatus(id, 1);
    setLastSongsUnlock(id);
    countTotalNumberSongUnlock();
    if (auto* list = dynamic_cast<ISongList*>(listSongController.get())) list->reload();
}

// A stored version at or above the asked one counts as done: after 16 was stored, asking for 16 is
// true and for 17 false.
bool GameStatic::isSetupStatusListSong(int version) const { return read(kSetupVersion) >= version; }

void GameStatic::setupStatusListSong(int version) { store(kSetupVersion, version); }

void GameStatic::readFields(const eng::FieldReader& fields) {
    eng::readField(fields, object(), "currentScreen", currentScreen,
                   {{"MAIN_MENU_SCREEN", ScreenType::MAIN_MENU_SCREEN}, {"GAME_SCREEN", ScreenType::GAME_SCREEN}});
    if (const auto path = fields.asset("songData")) songData = SongCatalogue::load(engine().content(), *path);
    if (eng::SceneObject* holder = fields.object("listSongController")) {
        // The object is searched by interface, then cast across to Component for the reference to
        // hold; UnlockSong casts back to ISongList.
        listSongController = dynamic_cast<eng::Component*>(holder->get<ISongList>());
        if (!listSongController)
            eng::warnBadField(fields, object(), "listSongController", "an object with a song list");
    }
}

void GameStatic::onWake() {
    // Set before the setup, so code reached from there can already find this object through ins.
    ins = this;
    SongUnlockRules::SetupSongUnlockStatus(*this);
}

void GameStatic::onStart() { PlayCounter::IncrementPlayGameCount(); }

} // namespace tap
