#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace tap {

class GameController;
class Song;
class SongData;

// The saved-progress facade: accessors over the stored settings that hold the player's
// progress, and the main objects of its scene. Each scene that needs one holds its own; the
// one that woke last is `ins`. Every write is saved at once.
// Template type "GameStatic", fields "currentScreen" ("MAIN_MENU_SCREEN" or "GAME_SCREEN"),
// "songData" (a catalogue asset, "res:data/SongData") and "listSongController" (an object
// holding the free-play list). The battle sets `gameController` itself.
class GameStatic : public eng::Component {
public:
    enum class ScreenType { MAIN_MENU_SCREEN = 0, GAME_SCREEN = 1 };

    // Wakes after the level selection (-20), whose song list the unlock pass walks.
    static constexpr int kWakePriority = -10;
    int wakePriority() const override { return kWakePriority; }

    static inline eng::Ref<GameStatic> ins;

    ScreenType currentScreen = ScreenType::MAIN_MENU_SCREEN;
    // A component implementing ISongList; anything else is not told about unlocks.
    eng::Ref<eng::Component> listSongController;
    eng::Ref<GameController> gameController;
    std::shared_ptr<SongData> songData;

    static int getHighScore(const std::string& id);
    // False, and nothing stored, unless score beats the stored one.
    static bool saveHighScore(const std::string& id, int score);
    static int getHighScoreStar(const std::string& id);
    // Stars above 3 count as 3; false, and nothing stored, unless they beat the stored ones.
    static bool saveHighScoreStar(const std::string& id, int stars);

    bool isSongUnlock(const std::string& id) const;
    void setSongStatus(const std::string& id, int value);
    int getNumberAdsOfSong(const std::string& id) const;
    void setNumberAdsOfSong(const std::string& id, int count);
    int getTotalNumberSongUnlock() const;
    void setTotalNumberSongUnlock(int count);
    void countTotalNumberSongUnlock();
    bool isFavoriteSong(const std::string& id) const;
    void setFavoriteSong(const std::string& id, int value);

    // Over the level selection's list: one before the first locked song, not below 0;
    // 0 when every song is unlocked or there is no level selection.
    int getFirstSongLock() const;
    // The first song of the level selection's list with exactly this id (case counts).
    std::shared_ptr<Song> getSongByID(const std::string& id) const;
    // The song just before the first one with this id; none for the first song or an unknown id.
    std::shared_ptr<Song> getPreviousSong(const std::string& id) const;

    // Ids of the latest unlocks, oldest first.
    std::vector<std::string> getListLastSongsUnlock() const;
    void setListLastSongsUnlock(const std::string& text);
    void setLastSongsUnlock(const std::string& id);

    int getNumberAdsNeedToUnLock(int unlockedCount) const;
    int getNumberStarNeedToUnLock(int unlockedCount) const;
    // Unlocks the song, counts it and has the free-play list show it.
    void UnlockSong(const std::string& id);

    bool isSetupStatusListSong(int version) const;
    void setupStatusListSong(int version);

    void readFields(const eng::FieldReader& fields) override;

protected:
    void onWake() override;
    void onStart() override;
};

} // namespace tap
