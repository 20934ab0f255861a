#pragma once
#include "content/DataEventNote.h"

#include <string_view>
#include <vector>

namespace tap {

// Reads an event chart: {"song": {"notes": [{"mustHitSection": b, "sectionNotes":
// [[timeMs, noteId, tag], ...]}, ...]}}, leniently, as the level chart is read.
class EventChart {
public:
    // The marks in chart order, each with its section's flag; a tag is the compact JSON text
    // of the third element without its double quotes ("null" when missing or null). A text
    // that is not JSON, or whose root is not an object, is logged with `source` and reads as
    // no marks.
    static std::vector<DataEventNote> Read(std::string_view text, std::string_view source);
};

} // namespace tap
