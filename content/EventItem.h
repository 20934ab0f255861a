#pragma once
#include "content/NoteEventType.h"
#include "engine/EventList.h"

namespace tap::Qor {

// A reaction configured on a stage: the actions run when an event of `eventType` fires.
class EventItem {
public:
    NoteEventType eventType = NoteEventType::GENERATE_NOTE;
    eng::EventList onFire;
    // Seconds of game time between the event and the actions; 0 or less runs them at once.
    float delayTime = 0;
};

} // namespace tap::Qor
