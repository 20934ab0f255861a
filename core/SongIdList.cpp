/*
 * Loads a JSON array of song ids, keeping its order and any duplicates.
 */
#include "core/SongIdList.h"

#include "engine/Content.h"
#include "engine/JsonNode.h"
#include "engine/Log.h"

namespace tap {

std::vector<std::string> SongIdList::load(eng::Content& content, std::string_view path) {
    std::vector<std::string> ids;
    const auto asset = content.loadData(path);
    if (!asset) return ids;
    const eng::JsonNode list(asset->json);
    if (!list.isArray()) {
        eng::Log::error("Song id list {} is not an array", path);
        return ids;
    }
    // An array of "a", 3 and "b" gives a and b, with no log line for the 3.
    for (const eng::JsonNode& item : list.items())
        if (item.isString()) ids.push_back(*item.asText());
    return ids;
}

} // namespace tap
