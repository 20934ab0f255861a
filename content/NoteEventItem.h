#pragma once
#include "content/EventItem.h"

#include <optional>
#include <string>

namespace tap::Qor {

// An event item that answers one note, named by its id, tag and side flag.
class NoteEventItem : public EventItem {
public:
    int noteID = 0;
    // None answers only notes sent without a tag; "" answers only an empty tag.
    std::optional<std::string> noteTag;
    bool mustHitSection = false;
    // For GENERATE_NOTE: the note is not spawned when this item fires.
    bool ignoreGenerateNote = false;
};

} // namespace tap::Qor
