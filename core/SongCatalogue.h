#pragma once
#include <memory>
#include <string_view>

namespace eng {
class Content;
}

namespace tap {

class SongData;

// Reads a catalogue data asset: {"listSong":[{field:value,...}],"eventData":{...}}, keys named
// after Song's fields, missing keys at Song's defaults, values read leniently.
class SongCatalogue {
public:
    static constexpr std::string_view kPath = "data/SongData";

    // Nullptr, logged, when the asset is missing or not JSON. A song whose id, fileId or
    // weekId is not a plain name is logged and skipped.
    static std::shared_ptr<SongData> load(eng::Content& content, std::string_view path = kPath);
};

} // namespace tap
