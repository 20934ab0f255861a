#pragma once
#include "content/NoteEventItem.h"
#include "content/NoteEventType.h"
#include "engine/Component.h"
#include "engine/Json.h"
#include "engine/Ref.h"

#include <optional>
#include <string_view>
#include <vector>

namespace tap::Qor {

// The stage's note events: dispatches each event to the first item that answers it.
// Template field "noteEvents": [{"eventType": 0..3, "onFire": [{"target", "call", "arg"}],
// "delayTime": 0.5, "noteID": 2, "noteTag": "bomb" (null or left out: no tag),
// "mustHitSection": true, "ignoreGenerateNote": false}, ...].
class EventHandler : public eng::Component {
public:
    // The handler that woke last; senders skip the note events while it reads none.
    static inline eng::Ref<EventHandler> ins;

    // Makes the type and its "SampleEvent" hook known to templates; calling it again does nothing.
    static void registerType();

    // Runs the matching item's actions (at once, or after its delay on this component).
    // False when no item answers; else the item's ignoreGenerateNote for GENERATE_NOTE
    // and true for the other types.
    bool HandleEvent(NoteEventType type, const eng::Json& payload);
    // The first item answering the payload ("note_id", "note_tag", "mustHitSection");
    // none for a type outside 0..3. Valid until the list next grows.
    const NoteEventItem* GetEvent(NoteEventType type, const eng::Json& payload) const;
    void AppendNoteEventListener(std::vector<NoteEventItem> items);
    // A ready-made action target for trying a stage's wiring.
    void SampleEvent();

    void readFields(const eng::FieldReader& fields) override;
    // A list of items written as "noteEvents" is, at `key` of `owner`'s fields; entries that
    // are not objects are logged and skipped. None when the key is left out or not a list.
    static std::optional<std::vector<NoteEventItem>> readNoteEvents(const eng::FieldReader& fields,
                                                                    const eng::SceneObject& owner,
                                                                    std::string_view key);

    std::vector<NoteEventItem> noteEvents;

protected:
    void onWake() override;
};

} // namespace tap::Qor
