#pragma once
#include <string>

namespace tap {

// One remapping entry of a map's note mapping: notes of this id and tag, on the sides its
// noteType names (0 both, 1 side flag false, 2 side flag true), get another id and tag.
struct NoteMappingItem {
    int id = 0;
    int mappingId = 0;
    std::string tag;
    std::string mappingTag;
    int noteType = 0;
};

} // namespace tap
