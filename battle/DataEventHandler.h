#pragma once
#include "content/DataEventNote.h"
#include "content/NoteEventItem.h"
#include "engine/Component.h"
#include "engine/Content.h"
#include "engine/Ref.h"

#include <memory>
#include <vector>

namespace tap {

// A stage's event chart: reads its marks at start and, each frame of the battle, sends a
// DATA_MUSIC_TRIGGER note event for every mark the music has passed. Carries the note event
// items that answer them, which the battle set-up hands to the stage's note events.
// Template fields: "asset" ("res:<text asset>" or the chart object itself), "listNoteEvents"
// (items written as the note events' "noteEvents").
class DataEventHandler : public eng::Component {
public:
    // The handler that woke last.
    static inline eng::Ref<DataEventHandler> ins;

    // The event chart; none when the stage has none.
    std::shared_ptr<const eng::TextAsset> asset;
    std::vector<DataEventNote> eventNotes;
    std::vector<Qor::NoteEventItem> listNoteEvents;

    void readFields(const eng::FieldReader& fields) override;

    // Reads `asset` anew into `eventNotes`; leaves them alone when there is no asset.
    void LoadEventChart();
    // Fires, in chart order, every mark not yet fired whose time is before `now`.
    void TriggerPassedEvents(float now);

protected:
    void onWake() override;
    void onStart() override;
    void onStep() override;
};

} // namespace tap
