/*
 * Keeps the song list, the selected song and the play mode alive across scenes. The first copy to
 * wake becomes `ins`, builds the list and rebuilds it on each remote config load; later copies
 * only pass on their event songs. StartGame then picks a song by setting currentSongId and
 * currentWeek, and the getters read those against listSong. Since currentSongId is an index,
 * anything that replaces the list has to find the song again.
 */
#include "core/LevelController.h"

#include "core/AudioManager2.h"
#include "core/GameConstants.h"
#include "core/RemoteConfigEvents.h"
#include "core/Song.h"
#include "core/SongCatalogue.h"
#include "core/SongData.h"
#include "engine/Content.h"
#include "engine/Engine.h"
#include "engine/FieldReader.h"
#include "engine/Log.h"
#include "engine/Template.h"
#include "platform/Analytics.h"

#include <algorithm>
#include <map>

namespace tap {

void LevelController::readFields(const eng::FieldReader& fields) {
    if (auto path = fields.asset("songData")) songData = SongCatalogue::load(engine().content(), *path);
    if (auto path = fields.asset("eventSongData")) eventSongData = SongCatalogue::load(engine().content(), *path);
}

void LevelController::onWake() {
    // Each event scene carries its own copy holding that event's songs: hand them over.
    if (LevelController* kept = ins.get(); kept && kept != this) {
        // A copy without event songs leaves the kept ones in place. The kept list is not rebuilt
        // here: new event songs enter it at the next UpdateListSong in EventMode.
        if (eventSongData) kept->eventSongData = eventSongData;
        engine().destroy(&object());
        return;
    }
    engine().keepAcrossScenes(&object());
    ins = this;
    if (auto* analytics = engine().services().get<platform::Analytics>()) analytics->initialize();
    UpdateListSong();
    ApplyDefaultDifficulty();
    // Never disconnected: every reload rebuilds the list and resets the difficulty.
    RemoteConfigEvents::onRemoteConfigLoad.connect(this, &LevelController::UpdateListSong);
    RemoteConfigEvents::onRemoteConfigLoad.connect(this, &LevelController::ApplyDefaultDifficulty);
}

// Gives the first match in list order, or -1. In EventMode the week must match as well, so
// gameMode and currentWeek have to be set before the call.
int LevelController::findSong(const std::string& id) const {
    for (std::size_t i = 0; i < listSong.size(); ++i) {
        const Song& song = *listSong[i];
        if (song.id != id) continue;
        // An event may use one song in several weeks.
        if (gameMode == GameMode::EventMode && song.week != currentWeek) continue;
        return static_cast<int>(i);
    }
    return -1;
}

// Both early returns come before any member is written, so a start that fails there leaves the
// running selection as it was. Outside FreePlay levelId is ignored and play begins at the first
// song of currentWeek, which the caller must have set.
void LevelController::StartGame(GameMode mode, const std::string& levelId, bool tryWeek) {
    if (listSong.empty()) {
        eng::Log::error("[LevelController] Can not start a song: the song list is empty");
        return;
    }
    std::string id = levelId;
    if (mode != GameMode::FreePlay) {
        const auto week = GetWeekSong(currentWeek);
        if (week.empty()) {
            eng::Log::error("[LevelController] Can not start week {}: it has no songs", currentWeek);
            return;
        }
        id = week.front()->id;
    }
    // Set before findSong below, which reads gameMode to decide whether the week counts.
    gameMode = mode;
    isTryWeek = tryWeek;
    numRevival = 0;
    if (mode != GameMode::FreePlay) isSwapCharacter = false;

    const int index = findSong(id);
    if (index < 0) {
        // An unknown id still starts something: the first song, which exists because the empty
        // list was turned away above.
        currentSongId = 0;
        eng::Log::error("Can not find level id " + id);
    } else {
        currentSongId = index;
    }
    // FreePlay takes the week from the song; the other modes took the song from the week, so
    // theirs must stay.
    if (mode == GameMode::FreePlay) currentWeek = listSong[currentSongId]->week;
    currentScore = 0;
    weekScore = 0;
    scoreWeek = -1;
}

std::shared_ptr<Song> LevelController::GetCurrentSong() const {
    // The index can be out of range after a rebuild gave a shorter list without the selected song.
    if (currentSongId < 0 || static_cast<std::size_t>(currentSongId) >= listSong.size()) {
        eng::Log::error("[LevelController] No current song: index {} of a list of {}", currentSongId,
                        listSong.size());
        return nullptr;
    }
    return listSong[currentSongId];
}

// Keeps list order, so front() is the song a week starts with; an unknown week gives an empty
// vector.
std::vector<std::shared_ptr<Song>> LevelController::GetWeekSong(int week) const {
    std::vector<std::shared_ptr<Song>> songs;
    for (const auto& song : listSong)
        if (song->week == week) songs.push_back(song);
    return songs;
}

int LevelController::GetMaxWeekLocal() const {
    // No songs, no local week.
    if (listSong.empty()) return -1;
    // Reads the last song's week as the highest, which holds for the catalogue list because its
    // weeks are numbered upwards. With a last week of 6 and a cap of 4 the result is 4.
    return std::min(listSong.back()->week, GameConstants::maxWeeksInGame);
}

// The downloadable weeks of the promotion banners come after the local ones; there are
// none until the banners exist.
int LevelController::GetMaxWeek() const { return GetMaxWeekLocal(); }

// try_emplace keeps the first singer met for each week, and the map puts the weeks in rising
// order. A week without songs leaves no gap, so a position equals its week number only while the
// weeks run on from 0.
std::vector<std::string> LevelController::GetListWeekName() const {
    const int last = GetMaxWeekLocal();
    std::map<int, std::string> firstSingers;
    for (const auto& song : listSong)
        if (song->week >= 0 && song->week <= last) firstSingers.try_emplace(song->week, song->singer);
    std::vector<std::string> names;
    for (auto& [week, singer] : firstSingers) names.push_back(std::move(singer));
    return names;
}

// Counts from the first week after the local ones: with a local maximum of 6, week 7 gives 0 and
// week 6 gives -1.
int LevelController::GetWeekBannerIndex() const { return currentWeek - GetMaxWeekLocal() - 1; }

// Returns a song without selecting it: currentSongId stays as it was.
std::shared_ptr<Song> LevelController::SetRandomSong() const {
    if (listSong.empty()) {
        eng::Log::error("[LevelController] No random song: the song list is empty");
        return nullptr;
    }
    return listSong[engine().random().range(0, static_cast<int>(listSong.size()))];
}

void LevelController::UpdateListSong() {
    // The selected song is found again by its id once the list is rebuilt.
    const std::shared_ptr<Song> selected =
        currentSongId >= 0 && static_cast<std::size_t>(currentSongId) < listSong.size() ? listSong[currentSongId]
                                                                                         : nullptr;
    if (gameMode == GameMode::EventMode) {
        listSong = eventSongData ? eventSongData->listSong : std::vector<std::shared_ptr<Song>>{};
    } else {
        listSong = buildCatalogueList();
    }
    if (!selected) return;
    // If the song is gone the old index stays, and may now mean another song or lie past the end.
    if (const int index = findSong(selected->id); index >= 0) currentSongId = index;
}

// Orders the catalogue by the digits of weekOrder, each naming a week counted from 1: 312 puts
// catalogue weeks 2, 0 and 1 first. Weeks not named follow in catalogue order. One digit reaches
// no further than week 8, so later weeks always land in that tail.
std::vector<std::shared_ptr<Song>> LevelController::buildCatalogueList() const {
    std::vector<std::shared_ptr<Song>> list;
    if (!songData) {
        eng::Log::error("[LevelController] No song catalogue: the song list is empty");
        return list;
    }
    const std::vector<std::shared_ptr<Song>>& catalogue = songData->listSong;
    std::vector<int> weeksTaken;
    for (const char c : std::to_string(GameConstants::weekOrder)) {
        if (c < '0' || c > '9') continue;
        const int week = c - '0' - 1;
        for (const auto& song : catalogue)
            if (song->catalogueWeek == week) list.push_back(song);
        weeksTaken.push_back(week);
    }
    for (const auto& song : catalogue)
        if (std::find(weeksTaken.begin(), weeksTaken.end(), song->catalogueWeek) == weeksTaken.end())
            list.push_back(song);
    if (list.empty()) {
        eng::Log::error("[LevelController] The song catalogue has no songs");
        return list;
    }
    // Every rebuild renumbers from the authored weeks, so one order always gives one list.
    for (const auto& song : list) song->week = song->catalogueWeek;
    // Runs of one week become list weeks 0, 1, 2, ... in list order. A song listed twice is
    // compared by the number its first place gave it: the records are shared.
    int previous = list.front()->week;
    // Starting from the first song's own week makes its list week 0. Catalogue weeks 2, 2, 0, 1
    // become 0, 0, 1, 2, while 3, 4, 3 become 0, 1, 2, as a week that returns after another counts
    // as a new run.
    int counter = 0;
    for (const auto& song : list) {
        if (song->week != previous) ++counter;
        previous = song->week;
        song->week = counter;
    }
    return list;
}

void LevelController::ApplyDefaultDifficulty() {
    gameDifficultMode = static_cast<DifficultMode>(GameConstants::defaultDifficultyMode);
}

float LevelController::GetBoostHealthRate() const { return isBoostHealth ? GameConstants::boostHealthRate : 1.0f; }

// The two boosts multiply: rates of 0.5 and 1.5 give 0.75 with both on, and 1 with neither.
float LevelController::GetBoostSpeedRate() const {
    return (isBoostSpeedDown ? GameConstants::boostSpeedDownRate : 1.0f) *
           (isBoostSpeedUp ? GameConstants::boostSpeedUpRate : 1.0f);
}

void LevelController::LoadMapData() {
    const auto week = GetWeekSong(currentWeek);
    if (week.empty()) {
        eng::Log::error("[LevelController] No map to preload: week {} has no songs", currentWeek);
        return;
    }
    // The old routine is stopped before the results are cleared; otherwise it could still store
    // its map after this call and mix with the new one.
    stopRoutine(mapPreloadRoutine);
    mapPreload.reset();
    mapPreloadId.clear();
    mapPreloadRoutine = startRoutine(PreloadMap(week.front()));
}

// Takes the song by value, so the record lives on through the waits even if the list is rebuilt
// meanwhile.
eng::Routine LevelController::PreloadMap(std::shared_ptr<Song> song) {
    // Another LoadMapData within this second stops the routine before its load has begun, so quick
    // changes of week do not each load a map.
    co_await eng::seconds(1);
    // A song of a week pack has its map in the pack, loaded with the battle.
    if (!song->isIncludeInBuild) co_return;
    const auto load = engine().content().loadTemplateAsync("maps/" + song->id);
    co_await load;
    // Two tests, for no result at all and for a result that holds a null template; either way the
    // preload stays empty.
    if (!load->result() || !*load->result()) co_return;
    mapPreload = *load->result();
    mapPreloadId = song->id;
    // Checked after the load, since the browser may have been closed or destroyed while waiting.
    // The map is kept even then; just the music is left out.
    if (!weekBrowser || !weekBrowser->object().activeInHierarchy() || !mapMusicReader) co_return;
    if (auto music = mapMusicReader(engine(), *mapPreload))
        if (AudioManager2* audio = AudioManager2::Instance()) audio->PlayBGMusic(std::move(music), true);
}

} // namespace tap
