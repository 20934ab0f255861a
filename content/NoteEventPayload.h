#pragma once
#include "engine/Json.h"

#include <optional>
#include <string>

namespace tap {

// What a sender tells the note events about its note.
class NoteEventPayload {
public:
    static constexpr const char* kNoteId = "note_id";
    static constexpr const char* kNoteTag = "note_tag";
    static constexpr const char* kMustHitSection = "mustHitSection";

    int noteId = 0;
    // None is sent as null, which only items without a tag answer.
    std::optional<std::string> noteTag;
    bool mustHitSection = false;

    eng::Json ToJson() const;
};

} // namespace tap
