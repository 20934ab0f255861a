#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Content;
}

namespace tap {

// Shipped lists of song ids: a data asset holding one JSON array of texts.
class SongIdList {
public:
    // Songs of the free-play list unlocked from the start.
    static constexpr std::string_view kDefaultUnlockedSongs = "data/DefaultUnlockedSongs";
    // Songs whose opponent role is unlocked from the start (defaultUnlockSongIds).
    static constexpr std::string_view kDefaultUnlockSongIds = "data/DefaultUnlockSongIds";

    // Empty, logged, when the asset is missing or not an array; entries that are not
    // texts are skipped.
    static std::vector<std::string> load(eng::Content& content, std::string_view path);
};

} // namespace tap
