/*
 * Empties and extends the catalogue's shared song list; a record that is also held elsewhere
 * survives the clearing.
 */
#include "core/SongData.h"

#include "core/Song.h"

namespace tap {

void SongData::ClearSongs() { listSong = {}; }

void SongData::AddSong(const std::string& songName, const std::string& fileId, const std::string& singer,
                       const std::string& id) {
    listSong.push_back(std::make_shared<Song>(id, fileId, songName, singer, false, false, true, true));
}

} // namespace tap
