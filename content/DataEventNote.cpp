/*
 * Holds one timed event mark and builds its payload through NoteEventPayload, leaving out the time
 * and the triggered flag.
 */
#include "content/DataEventNote.h"

#include "content/NoteEventPayload.h"

#include <utility>

namespace tap {

DataEventNote::DataEventNote(int noteId, std::string noteTag, float time, bool mustHitSection)
    : noteId(noteId), noteTag(std::move(noteTag)), time(time), mustHitSection(mustHitSection) {}

eng::Json DataEventNote::ToPayload() const { return NoteEventPayload{noteId, noteTag, mustHitSection}.ToJson(); }

} // namespace tap
