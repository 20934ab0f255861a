#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class AudioClip;
class Engine;
class OnsetAnalysis;
class Template;
} // namespace eng

namespace tap {

class Song;
class SongData;

// The level selection carried from scene to scene: the song list of the current mode, the
// mode, difficulty, week and song, and the state of the current run. One persistent
// instance, reached through `ins`; a copy in an event scene only hands over its event data.
class LevelController : public eng::Component {
public:
    enum class GameMode { FreePlay = 0, StoryMode = 1, EventMode = 2 };
    enum class DifficultMode { easy = 0, normal = 1, hard = 2 };

    // Wakes after the remote configuration reader (-30), before the saved progress (-10).
    static constexpr int kWakePriority = -20;
    int wakePriority() const override { return kWakePriority; }

    static inline eng::Ref<LevelController> ins;

    // The instrumental track a map template carries, read without building the map. Set by
    // the song content, which knows the map's shape; none until then.
    using MapMusicReader =
        std::function<std::shared_ptr<const eng::AudioClip>(eng::Engine&, const eng::Template&)>;
    static inline MapMusicReader mapMusicReader;

    std::shared_ptr<SongData> songData;
    std::shared_ptr<SongData> eventSongData;
    std::vector<std::shared_ptr<Song>> listSong;
    int currentSongId = 0;
    GameMode gameMode = GameMode::StoryMode;
    DifficultMode gameDifficultMode = DifficultMode::normal;
    int currentScore = 0;
    int currentWeek = 0;
    bool isSwapCharacter = false;
    bool isBoostHealth = false;
    bool isBoostSpeedDown = false;
    bool isBoostSpeedUp = false;
    // The player's own audio file and its beats and onsets, in the custom-audio mode.
    std::shared_ptr<const eng::OnsetAnalysis> customSongData;
    std::shared_ptr<const eng::AudioClip> customAudioClip;
    std::string eventId;
    int numRevival = 0;
    std::shared_ptr<const eng::Template> mapPreload;
    std::string mapPreloadId;
    int weekScore = 0;
    int scoreWeek = 0;
    bool isTryWeek = false;
    eng::RoutineHandle mapPreloadRoutine;
    // The story week browser, set by it when it wakes; a preloaded map's music plays while
    // it is shown.
    eng::Ref<eng::Component> weekBrowser;

    // "songData" and "eventSongData": catalogue assets, "res:data/SongData".
    void readFields(const eng::FieldReader& fields) override;

    void StartGame(GameMode mode, const std::string& levelId, bool isTryWeek);
    // None, logged, when currentSongId is outside the list.
    std::shared_ptr<Song> GetCurrentSong() const;
    std::vector<std::shared_ptr<Song>> GetWeekSong(int week) const;
    int GetMaxWeekLocal() const;
    int GetMaxWeek() const;
    std::vector<std::string> GetListWeekName() const;
    int GetWeekBannerIndex() const;
    // None, logged, when the list is empty; currentSongId is left alone.
    std::shared_ptr<Song> SetRandomSong() const;
    void UpdateListSong();
    void ApplyDefaultDifficulty();
    void LoadMapData();
    // The health maximum's factor: boostHealthRate while the health boost is on, else 1.
    float GetBoostHealthRate() const;
    // The note speed's factor: boostSpeedDownRate while the slow-down boost is on, times
    // boostSpeedUpRate while the speed-up boost is on.
    float GetBoostSpeedRate() const;

protected:
    void onWake() override;

private:
    // Index of the first song with this id (in event mode, of the current week); -1 when none.
    int findSong(const std::string& id) const;
    // The catalogue in week order, renumbered.
    std::vector<std::shared_ptr<Song>> buildCatalogueList() const;
    eng::Routine PreloadMap(std::shared_ptr<Song> song);
};

} // namespace tap
