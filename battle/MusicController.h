#pragma once
#include "battle/BPMTick.h"
#include "content/LevelData.h"
#include "engine/Ref.h"
#include "engine/Signal.h"

#include <memory>
#include <optional>
#include <vector>

namespace tap {

class IGameController;
class MapData;
class MusicPlayer;
class Song;

// The battle's music clock: owns the chart of the song and difficulty being played and the
// song player, raises a beat on every beat of the song, hands the spawner the next group of
// chart rows whose time has come and tells when the song is over. The song clock of the
// whole battle is its player's instrumental position (GetCurrentTimePlay).
// Template fields: those of BPMTick, "musicPlayer".
class MusicController : public BPMTick {
public:
    // Carries the tempo in beats per minute.
    using BPMTickHandler = eng::Signal<int>;
    using Rows = std::vector<LevelRow>;

    // The battle's bonus share: NUMBER_NOTE_BONUS bonus rows per TOTAL_NOTE_ABS_PER_SONG notes.
    static constexpr int NUMBER_NOTE_BONUS = 150;
    static constexpr int TOTAL_NOTE_ABS_PER_SONG = 400;

    eng::Ref<IGameController> gameController;
    LevelData levelData;
    int currentSegmentIndex = 0;
    int currentNoteIndex = 0;
    int currentNoteBonus = 0;
    int maxNoteBonus = 0;
    bool canStartGame = false;
    bool canGenerateNextNote = false;
    float nextBonusTime = 0;
    float musicLength = 0;
    std::shared_ptr<const Song> currentSong;
    eng::Ref<MusicPlayer> musicPlayer;
    BPMTickHandler onBPMTick;
    int nextMusicBeat = 0;
    int nextLevelBeat = 0;
    int testSegmentIndex = 0;
    int testNoteIndex = 0;

    void readFields(const eng::FieldReader& fields) override;

    // Set up for a song: chart, rewind, tempo, player.
    void Init(std::shared_ptr<const Song> song, IGameController* controller);
    // Starts loading the song audio; OnLoadMusicCompleted follows once it is ready.
    void LoadMusic(std::shared_ptr<const Song> song);
    void PlayMusic();
    void PauseMusic();
    // Seek, in seconds.
    void SetTimePlayMusic(float time);
    // The song clock in seconds.
    float GetCurrentTimePlay() const;

    // The next group of chart rows due at `time`, at most one per call; none when nothing is
    // due or the chart is used up. `bonus` asks for generated bonus rows instead.
    std::optional<Rows> getNextNotes(bool bonus, float time);
    // True once the song has reached its end; stops note creation in its last second.
    bool CheckEndSong();

    // A chart was loaded for the song set up last.
    bool HasChart() const { return hasChart_; }
    bool CanStartGame() const { return canStartGame; }
    void SetCanStartGame(bool value) { canStartGame = value; }
    bool CanGenerateNextNote() const { return canGenerateNextNote; }
    void SetCanGenerateNextNote(bool value) { canGenerateNextNote = value; }

    void LoadLevelData(const Song& song);
    // Rewinds the chart walk and clears every note's marks.
    void resetData();
    // Rewinds, then walks the chart up to `time` as the battle would have; the rows passed.
    int resetDataForRevival(float time);
    std::optional<Rows> getNextNotesBonusTime(float time);
    // The chart walk again, on its own cursor and mark, for tools.
    std::optional<Rows> GetNextNoteByDataForTest(float time);
    // Stars by how far the song got: 3 past 99 %, 2 past 60 %, 1 past 30 %.
    int GetGameStarByNotePass(int notesPassed) const;
    bool IsOnlineSong() const { return false; }

    // Unsubscribes from the player and releases the audio it loaded.
    void Dispose();

protected:
    // The beats follow the song clock; the plain elapsed-time count never runs here.
    void onStep() override;

private:
    // The player reports the audio ready.
    void OnLoadMusicCompleted();
    void OnLoadMusicError();
    std::optional<Rows> GetNextNoteGroup(float time);
    // One walk over the chart with its own cursor and note mark.
    std::optional<Rows> walkChart(int& segmentIndex, int& noteIndex, bool ChartNote::*mark, float time);
    void raiseBeat();
    const MapData* battleMap() const;
    float frameStep() const;

    // The chart of the song loaded; without one the song audio is never loaded.
    bool hasChart_ = false;
};

} // namespace tap
