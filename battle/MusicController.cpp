/*
 * Loads a song's chart and audio, raises the beat, and hands out the chart's notes as they fall
 * due. Init must come first, since LoadMusic refuses to run without the chart that Init loads; the
 * player's completion signal then leads to OnLoadMusicCompleted, which tells the battle controller
 * to start. From there onStep turns time into beats, while requests for notes move a cursor of
 * segment and group through the chart. The cursor and the marks on the notes belong together, so
 * resetData puts both back, for a new song as for a revival.
 */
#include "battle/MusicController.h"

#include "battle/IGameController.h"
#include "battle/MusicPlayer.h"
#include "content/MapData.h"
#include "core/GameConstants.h"
#include "core/LevelController.h"
#include "core/Song.h"
#include "engine/Engine.h"
#include "engine/FieldReader.h"
#include "engine/Log.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

namespace tap {
namespace {

using eng::Log;

// The chart file suffix of the selected difficulty; normal has none.
std::string difficultySuffix() {
    const LevelController* level = LevelController::ins.get();
    // Without a level controller the normal chart is chosen.
    const auto mode = level ? level->gameDifficultMode : LevelController::DifficultMode::normal;
    switch (mode) {
    case LevelController::DifficultMode::easy: return "-easy";
    case LevelController::DifficultMode::hard: return "-hard";
    case LevelController::DifficultMode::normal: break;
    }
    return "";
}

void clearMarks(std::vector<ChartNote>& notes) {
    for (ChartNote& note : notes) note.ResetGenerated();
}

} // namespace

void MusicController::readFields(const eng::FieldReader& fields) {
    BPMTick::readFields(fields);
    musicPlayer = fields.ref<MusicPlayer>("musicPlayer");
}

void MusicController::Init(std::shared_ptr<const Song> song, IGameController* controller) {
    if (!song) {
        Log::error("Music controller: no song to set up");
        return;
    }
    song->LogInfo();
    // Set before the chart is loaded, because LoadLevelData reaches the map through this handle.
    gameController = controller;
    currentSong = std::move(song);
    LoadLevelData(*currentSong);
    // Has to follow the load: it clears the marks of the chart now in `levelData`.
    resetData();
    // Custom audio, with the tempo of its analysed first beat, is not available yet.
    bpm = levelData.bpm;
    if (const MapData* map = battleMap(); map && map->videoPlayer)
        Log::warning("Music videos are not available: the song plays on the scene's player");
}

void MusicController::LoadLevelData(const Song& song) {
    const std::string fileName = song.GetFileId() + difficultySuffix();
    std::optional<LevelData> chart = LevelData::Load(song.id, fileName, battleMap());
    hasChart_ = chart.has_value();
    // With no chart, an empty one replaces the previous song's, so none of the old notes can be
    // handed out.
    levelData = hasChart_ ? std::move(*chart) : LevelData{};
    // Wide arithmetic: a chart's note count is content and may be anything.
    maxNoteBonus = static_cast<int>(static_cast<std::int64_t>(levelData.numNote) * NUMBER_NOTE_BONUS /
                                    TOTAL_NOTE_ABS_PER_SONG);
}

// Puts the play cursor, the bonus counters and the note marks back to the start. It also leaves
// `canStartGame` false, so whoever calls it must raise the flag again once play may go on. The
// test cursor and the two beat indices are not touched.
void MusicController::resetData() {
    for (LevelSegment& segment : levelData.segments)
        for (std::vector<LevelRow>& group : segment.notes)
            for (LevelRow& row : group) {
                clearMarks(row.notes);
                clearMarks(row.extra_notes);
            }
    currentSegmentIndex = currentNoteIndex = currentNoteBonus = 0;
    canStartGame = false;
    canGenerateNextNote = true;
    nextBonusTime = 0;
    Log::info("Reset music controller");
}

void MusicController::LoadMusic(std::shared_ptr<const Song> song) {
    Log::info("StartLoadMusic :: {}", engine().time().realtime());
    if (!hasChart_) {
        Log::error("Music controller: no level chart for this song, so its audio is not loaded");
        return;
    }
    MusicPlayer* player = musicPlayer.get();
    if (!player) {
        Log::error("Music controller: no song player, so the song audio is not loaded");
        return;
    }
    // Connected before the load is requested, so that even a load that finishes at once is heard.
    player->onLoadMusicCompleted.connect(this, &MusicController::OnLoadMusicCompleted);
    player->onLoadMusicError.connect(this, &MusicController::OnLoadMusicError);
    // A custom audio clip of the level selection is not available yet: the map's or the
    // song's own music plays.
    player->LoadSongAudio(std::move(song), battleMap());
}

void MusicController::OnLoadMusicCompleted() {
    // The flag, the length and the rewind to 0 are all in place before startGame runs, so the
    // controller finds a clock that is ready.
    canStartGame = true;
    canGenerateNextNote = true;
    musicLength = musicPlayer ? musicPlayer->GetLength() : 0;
    SetTimePlayMusic(0);
    Log::info("SongAudioLoadFinished");
    Log::info("totalTime :: {}", musicLength);
    if (IGameController* controller = gameController.get()) controller->startGame(1);
    nextMusicBeat = 0;
    nextLevelBeat = 0;
}

void MusicController::OnLoadMusicError() { Log::error("SongAudioLoadError"); }

void MusicController::PlayMusic() {
    if (MusicPlayer* player = musicPlayer.get()) player->Play();
}

void MusicController::PauseMusic() {
    if (MusicPlayer* player = musicPlayer.get()) player->Pause();
}

void MusicController::SetTimePlayMusic(float time) {
    if (MusicPlayer* player = musicPlayer.get()) player->ChangeTime(time);
}

// Without a player the song time reads as 0.
float MusicController::GetCurrentTimePlay() const {
    MusicPlayer* player = musicPlayer.get();
    return player ? player->GetTime() : 0;
}

void MusicController::onStep() {
    MusicPlayer* player = musicPlayer.get();
    // No tempo, no beats (and nothing to divide by).
    if (!player || bpm <= 0) return;
    // Seconds per beat: a tempo of 120 gives 0.5.
    const float period = 60.0f / static_cast<float>(bpm);
    const float shift = GameConstants::musicTimeOffset + GameConstants::chartTimeOffset;
    const float songTime = player->GetTime();
    const float length = player->GetLength();
    // Before the music runs and at its very end the song clock stands still: the scene
    // clock keeps the beat instead, on its own index.
    if (songTime < 0.1f || songTime >= length - GameConstants::musicTimeOffset) {
        const auto sceneTime = static_cast<float>(engine().time().sceneTime());
        if (sceneTime - shift > period * static_cast<float>(nextLevelBeat)) {
            // The index is worked out from the time, not counted up, so a jump raises one beat and
            // not a burst. At 0.5 s per beat and no shift, a scene time of 1.3 s gives 2 + 1 = 3,
            // and the next beat comes after 1.5 s.
            nextLevelBeat = static_cast<int>(sceneTime / period) + 1;
            raiseBeat();
        }
    } else if (canStartGame && songTime - shift > period * static_cast<float>(nextMusicBeat)) {
        // Same reckoning as above, on the song's own index; only this branch waits for
        // `canStartGame`.
        nextMusicBeat = static_cast<int>(songTime / period) + 1;
        raiseBeat();
    }
}

void MusicController::raiseBeat() {
    onBPMTick.emit(bpm);
    FireTick(bpm);
}

std::optional<MusicController::Rows> MusicController::getNextNotes(bool bonus, float time) {
    return bonus ? getNextNotesBonusTime(time) : GetNextNoteGroup(time);
}

std::optional<MusicController::Rows> MusicController::GetNextNoteGroup(float time) {
    // Play and test walks share one chart but have separate cursors and marks, so a test walk uses
    // up no notes of the play walk.
    return walkChart(currentSegmentIndex, currentNoteIndex, &ChartNote::isGenerated, time);
}

std::optional<MusicController::Rows> MusicController::GetNextNoteByDataForTest(float time) {
    return walkChart(testSegmentIndex, testNoteIndex, &ChartNote::isGeneratedForTest, time);
}

// Hands out at most one group per call, the one under the cursor, and only once it is due. An
// empty result can mean "not yet" as well as "chart finished". The cursor is passed by reference
// and the mark as a member pointer, so the same walk serves both play and test.
std::optional<MusicController::Rows> MusicController::walkChart(int& segmentIndex, int& noteIndex,
                                                                bool ChartNote::*mark, float time) {
    std::vector<LevelSegment>& segments = levelData.segments;
    auto moveOn = [&](const LevelSegment& segment) {
        if (static_cast<std::size_t>(++noteIndex) >= segment.notes.size()) {
            ++segmentIndex;
            noteIndex = 0;
        }
    };
    // Empty segments and empty groups hold nothing to hand out: the cursor passes them.
    while (static_cast<std::size_t>(segmentIndex) < segments.size()) {
        const LevelSegment& segment = segments[static_cast<std::size_t>(segmentIndex)];
        // True for a segment without groups, where index 0 is already past the end.
        if (static_cast<std::size_t>(noteIndex) >= segment.notes.size()) {
            ++segmentIndex;
            noteIndex = 0;
        } else if (segment.notes[static_cast<std::size_t>(noteIndex)].empty()) {
            moveOn(segment);
        } else {
            break;
        }
    }
    if (static_cast<std::size_t>(segmentIndex) >= segments.size()) return std::nullopt;
    LevelSegment& segment = segments[static_cast<std::size_t>(segmentIndex)];
    Rows& group = segment.notes[static_cast<std::size_t>(noteIndex)];
    LevelRow& head = group.front();
    // The mark sits on the head row's first note; a head without notes has none to set and
    // is released once by the cursor alone.
    ChartNote* first = head.notes.empty() ? nullptr : &head.notes.front();
    // A marked head blocks the walk without moving the cursor. This is why a cursor set back to
    // the start needs its marks cleared too: a leftover mark would stop the walk at that group.
    if (first && first->*mark) return std::nullopt;
    // Only the head row's start time decides for the whole group: with a start of 2.0, a time of
    // 1.99 gets nothing and 2.0 gets all its rows.
    if (time < head.start_time) return std::nullopt;
    if (first) first->*mark = true;
    // Moving on changes only the indices, so `group` still refers to the rows just released; the
    // caller receives a copy of them.
    moveOn(segment);
    return group;
}

bool MusicController::CheckEndSong() {
    const float songTime = GetCurrentTimePlay();
    const float length = musicPlayer ? musicPlayer->GetLength() : 0;
    // With a length of 120 s and a step of 0.02 s the end lies at 119.86 s. New notes stop one
    // second earlier, after 118.86 s, and the music is paused once the end is reached. With no
    // player, time and length are both 0 and the song counts as ended.
    const float end = length - 2 * frameStep() - 0.1f;
    if (canGenerateNextNote && songTime > end - 1) canGenerateNextNote = false;
    if (songTime < end) return false;
    PauseMusic();
    return true;
}

const MapData* MusicController::battleMap() const {
    const IGameController* controller = gameController.get();
    return controller ? controller->battleMap().get() : nullptr;
}

float MusicController::frameStep() const {
    const IGameController* controller = gameController.get();
    // Falls back to the engine's own time step when no battle controller is set.
    return controller ? controller->frameStep() : static_cast<float>(engine().time().dt());
}

// Replays the chart from its start up to `time`, so that the notes already passed are marked and
// the cursor stands behind them. Returns how many rows went by, counting rows and not groups.
int MusicController::resetDataForRevival(float time) {
    resetData();
    int rows = 0;
    auto take = [&](float at) {
        // Bonus notes are left out: they are made on request and are not part of the chart.
        std::optional<Rows> group = getNextNotes(false, at);
        if (group) rows += static_cast<int>(group->size());
        return group.has_value();
    };
    const float step = frameStep();
    if (step > 0) {
        // Each step releases one group at most, since a walk hands out no more than that per call.
        for (float at = 0; at <= time; at += step) take(at);
    } else {
        // A stopped clock has no steps to walk by: everything due by `time` passes at once.
        while (take(time)) {
        }
    }
    // resetData lowered this flag, and no load follows a revival to raise it again.
    canStartGame = true;
    return rows;
}

std::optional<MusicController::Rows> MusicController::getNextNotesBonusTime(float time) {
    // The limit counts groups handed out, not the rows in them.
    if (currentNoteBonus >= maxNoteBonus || time < nextBonusTime) return std::nullopt;
    const IGameController* controller = gameController.get();
    const float boxSpeed = controller ? controller->battleBoxSpeed() : 0;
    // Notes that do not scroll have no length in time.
    if (boxSpeed <= 0) return std::nullopt;
    ++currentNoteBonus;
    LevelRow row;
    row.speed = 1;
    // Length in seconds is size over speed: a box of 2 units moving at 8 units per second would
    // last 0.25 s.
    row.length = GameConstants::defaultBoxSize / boxSpeed;
    row.size_y = GameConstants::defaultBoxSize;
    row.notes.emplace_back(-1, 1.0f, 0.0f, 240.0f);
    row.start_time = time;
    const int count = engine().random().range(2, 5);
    nextBonusTime += row.length;
    // The rows are identical copies with the same start time.
    return Rows(static_cast<std::size_t>(count), row);
}

int MusicController::GetGameStarByNotePass(int /*notesPassed*/) const {
    // Before the audio has loaded there is no length to measure against.
    if (musicLength <= 0) return 0;
    // The rating follows song time, not notes hit, with one second added. In a 100 s song, 59 s
    // gives exactly 60 and so one star, while 59.5 s gives 60.5 and two.
    const float percent = (GetCurrentTimePlay() + 1) / musicLength * 100;
    if (percent > 99) return 3;
    if (percent > 60) return 2;
    if (percent > 30) return 1;
    return 0;
}

void MusicController::Dispose() {
    MusicPlayer* player = musicPlayer.get();
    if (!player) return;
    // Both handlers are taken off before the player is disposed of, so nothing it signals from
    // then on reaches this object.
    player->onLoadMusicCompleted.disconnect(this, &MusicController::OnLoadMusicCompleted);
    player->onLoadMusicError.disconnect(this, &MusicController::OnLoadMusicError);
    player->Dispose();
}

} // namespace tap
