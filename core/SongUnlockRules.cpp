/*
 * Decides which songs are unlocked from defaults, stars and watched ads. The setup pass walks the
 * level selection's list twice: the first walk unlocks and counts, and the second compares ads and
 * stars with thresholds that depend on that count. Unlocks are written through the facade, whose
 * stored version keeps the pass from running again.
 */
#include "core/SongUnlockRules.h"

#include "core/GameConstants.h"
#include "core/GameStatic.h"
#include "core/GameUtils.h"
#include "core/LevelController.h"
#include "core/Song.h"
#include "core/SongIdList.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace tap {

// The first match wins, so the bounds must ascend. With rows (5, 2) and (10, 4) and fallback 6, a
// count of 5 gives 4 and a count of 10 gives 6.
int SongUnlockRules::lookup(std::span<const Row> table, int fallback, int count) {
    for (const Row& row : table)
        if (row[0] > count) return row[1];
    return fallback;
}

// With max 3, the list a, b, c plus d gives "b,c,d". At most one entry drops out, and an id
// already in the list is added again.
std::string SongUnlockRules::addRecent(const std::vector<std::string>& list, const std::string& id, int max) {
    if (list.empty()) return id;
    const std::size_t first = static_cast<int>(list.size()) < max ? 0 : 1;
    std::string text;
    for (std::size_t i = first; i < list.size(); ++i) text += list[i] + ",";
    return text + id;
}

void SongUnlockRules::SetupSongUnlockStatus(GameStatic& facade) {
    const int version = GameConstants::songUnlockSetupVersion;
    if (facade.isSetupStatusListSong(version)) return;
    const LevelController* level = LevelController::ins.get();
    if (!facade.songData || !level) {
        eng::Log::error("Song Data is null");
        return;
    }
    const std::vector<std::string> defaults =
        SongIdList::load(facade.engine().content(), SongIdList::kDefaultUnlockedSongs);
    const int starsNeeded = GameConstants::starsToUnlockSong;
    const auto& songs = level->listSong;
    int count = 0;
    for (const auto& song : songs) {
        const std::string& id = song->id;
        if (GameUtils::ContainsIgnoreCase(defaults, id) || GameStatic::getHighScoreStar(id) >= starsNeeded) {
            facade.setSongStatus(id, 1);
            ++count;
        } else if (facade.isSongUnlock(id)) {
            // Already stored as unlocked, so it only adds to the count.
            ++count;
        } else if (const auto previous = facade.getPreviousSong(id);
                   previous && GameStatic::getHighScoreStar(previous->id) >= starsNeeded) {
            facade.setSongStatus(id, 1);
            ++count;
        }
    }
    // Songs already unlocked that meet the stars test are counted again here.
    for (const auto& song : songs) {
        const std::string& id = song->id;
        // The count carries over from the first walk and grows here, so a song's thresholds depend
        // on the songs before it.
        const bool byAds =
            !facade.isSongUnlock(id) && facade.getNumberAdsOfSong(id) >= facade.getNumberAdsNeedToUnLock(count);
        if (byAds || GameStatic::getHighScoreStar(id) >= facade.getNumberStarNeedToUnLock(count)) {
            facade.setSongStatus(id, 1);
            ++count;
        }
    }
    // Stored only now, so a launch without the catalogue or the level selection tries again.
    facade.setupStatusListSong(version);
}

} // namespace tap
