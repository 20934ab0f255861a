#pragma once
#include "core/LevelController.h"

#include <string>

namespace tap {

// One entry of the song catalogue. The level selection and every screen share these records.
class Song {
public:
    Song() = default;
    // The argument order is id, fileId, songName, singer; the search copies are filled.
    Song(std::string id, std::string fileId, std::string songName, std::string singer, bool unlock, bool isOnline,
         bool hasSongData, bool hasVocal);

    std::string songName;
    std::string singer;
    std::string id;
    std::string fileId;
    float speedMultipleEasy = 1;
    float speedMultiple = 1;
    float speedMultipleHard = 1;
    bool hasVocal = true;
    // The week of the current song list: the level selection renumbers it on each rebuild.
    int week = 1;
    std::string weekId;
    // Content paths of the two characters' icons.
    std::string myCharacterIcon;
    std::string opCharacterIcon;
    bool isDataSwap = false;
    bool isSelectBackground = true;
    bool isIncludeInBuild = true;
    bool isMappingNote = false;
    bool unlock = false;
    bool IsOnline = false;
    bool hasSongData = true;
    int costAds = 0;
    std::string songNameUnicode;
    std::string singerUnicode;
    // The week as authored, which every rebuild of the song list selects by, so that a
    // week order applied twice gives the same list.
    int catalogueWeek = 1;

    // fileId when set, else id.
    std::string GetFileId() const;
    std::string GetInstFileName() const;
    std::string GetVoicesFileName() const;
    float GetSpeedMultiple(LevelController::DifficultMode mode) const;

    // Stored "IsUnlockChar2" + id above 0, else whether id is in the default list.
    bool IsChar2Unlocked() const;
    void UnlockChar2() const;

    void UpdateUnicodeNames();
    void LogInfo() const;
};

} // namespace tap
