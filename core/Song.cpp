/*
 * Holds one song's details and derives its audio file names, speed and second-character unlock
 * from them. Unlocks live in the engine's stored settings under a key made from the song id, so
 * copies of a song with the same id share them, and both unlock methods need a current engine.
 */
#include "core/Song.h"

#include "core/SongIdList.h"
#include "core/StringUtils.h"
#include "engine/Engine.h"
#include "engine/Log.h"

#include <algorithm>

namespace tap {
namespace {

constexpr const char* kUnlockChar2Key = "IsUnlockChar2";

const char* flagText(bool on) { return on ? "True" : "False"; }

} // namespace

Song::Song(std::string id, std::string fileId, std::string songName, std::string singer, bool unlock, bool isOnline,
           bool hasSongData, bool hasVocal)
    : songName(std::move(songName)), singer(std::move(singer)), id(std::move(id)), fileId(std::move(fileId)),
      hasVocal(hasVocal), unlock(unlock), IsOnline(isOnline), hasSongData(hasSongData) {
    // Must work on the members, as it does: the parameters of the same names have been moved from
    // by now.
    UpdateUnicodeNames();
}

std::string Song::GetFileId() const { return fileId.empty() ? id : fileId; }

// With id "abc", no fileId and vocals this gives "abc_Inst"; without vocals it and
// GetVoicesFileName both give plain "abc".
std::string Song::GetInstFileName() const { return GetFileId() + (hasVocal ? "_Inst" : ""); }

std::string Song::GetVoicesFileName() const { return GetFileId() + (hasVocal ? "_Voices" : ""); }

float Song::GetSpeedMultiple(LevelController::DifficultMode mode) const {
    switch (mode) {
    case LevelController::DifficultMode::hard: return speedMultipleHard;
    case LevelController::DifficultMode::easy: return speedMultipleEasy;
    default: return speedMultiple;
    }
}

bool Song::IsChar2Unlocked() const {
    eng::Engine& engine = *eng::Engine::current();
    if (engine.settings().getInt(kUnlockChar2Key + id, 0) > 0) return true;
    // Loaded from content on each call that gets this far, so a stored unlock also spares the
    // load.
    const std::vector<std::string> defaults = SongIdList::load(engine.content(), SongIdList::kDefaultUnlockSongIds);
    return std::find(defaults.begin(), defaults.end(), id) != defaults.end();
}

void Song::UnlockChar2() const {
    eng::Settings& settings = eng::Engine::current()->settings();
    settings.setInt(kUnlockChar2Key + id, 1);
    settings.save();
}

// Has to be called again after singer or songName changes, or the converted names stay old.
void Song::UpdateUnicodeNames() {
    singerUnicode = StringUtils::ConvertStringToUnUnicode(singer);
    songNameUnicode = StringUtils::ConvertStringToUnUnicode(songName);
}

void Song::LogInfo() const {
    eng::Log::info("id :: {} - fileID :: {} - songName :: {} - singer :: {} - unlock :: {} - isOnline :: {} - "
                   "hasSongData :: {}",
                   id, fileId, songName, singer, flagText(unlock), flagText(IsOnline), flagText(hasSongData));
}

} // namespace tap
