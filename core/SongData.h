#pragma once
#include "engine/Json.h"

#include <memory>
#include <string>
#include <vector>

namespace tap {

class Song;

// The song catalogue: the songs as authored, plus the event settings.
class SongData {
public:
    std::vector<std::shared_ptr<Song>> listSong;
    // Kept as authored until the events screen reads it.
    eng::Json eventData;

    void ClearSongs();
    // The argument order is songName, fileId, singer, id: a song with vocals and a chart,
    // neither unlocked nor online.
    void AddSong(const std::string& songName, const std::string& fileId, const std::string& singer,
                 const std::string& id);
};

} // namespace tap
