#pragma once
#include "engine/Json.h"

#include <string>

namespace tap {

// One mark of a stage's event chart: a note event sent once the music has passed `time`.
class DataEventNote {
public:
    DataEventNote(int noteId, std::string noteTag, float time, bool mustHitSection);

    int noteId = 0;
    std::string noteTag;
    // Seconds of song time.
    float time = 0;
    bool mustHitSection = false;
    bool isTriggered = false;

    // What its DATA_MUSIC_TRIGGER event carries: "note_id", "note_tag" (always a text) and
    // "mustHitSection".
    eng::Json ToPayload() const;
};

} // namespace tap
