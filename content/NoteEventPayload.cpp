/*
 * Packs a note's id, tag and side flag into a JSON object, keeping the tag's key with a null value
 * when there is no tag.
 */
#include "content/NoteEventPayload.h"

namespace tap {

eng::Json NoteEventPayload::ToJson() const {
    eng::Json payload = eng::Json::object();
    payload[kNoteId] = noteId;
    payload[kNoteTag] = noteTag ? eng::Json(*noteTag) : eng::Json(nullptr);
    payload[kMustHitSection] = mustHitSection;
    return payload;
}

} // namespace tap
