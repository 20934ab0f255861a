/*
 * Turns the music's position into note events. The chart is parsed into marks at start, and each
 * later frame that has a controller, a dispatcher, event items and a music clock fires the marks
 * already passed. Each mark's own flag records that it fired, so the whole list is walked every
 * time.
 */
#include "battle/DataEventHandler.h"

#include "battle/IGameController.h"
#include "battle/MusicController.h"
#include "content/EventChart.h"
#include "content/EventHandler.h"
#include "engine/Engine.h"
#include "engine/FieldReader.h"
#include "engine/JsonNode.h"

#include <utility>

namespace tap {

void DataEventHandler::readFields(const eng::FieldReader& fields) {
    // A chart written inline becomes text under the template's path, so both forms go through the
    // same parser.
    const eng::JsonNode chart = fields.node()["asset"];
    if (chart.isObject())
        asset = std::make_shared<const eng::TextAsset>(eng::TextAsset{fields.templatePath(), chart.compactText()});
    else if (auto path = fields.asset("asset"))
        asset = engine().content().loadText(*path);
    if (auto items = Qor::EventHandler::readNoteEvents(fields, object(), "listNoteEvents"))
        listNoteEvents = std::move(*items);
}

void DataEventHandler::onWake() { ins = this; }

void DataEventHandler::onStart() { LoadEventChart(); }

void DataEventHandler::onStep() {
    const IGameController* controller = IGameController::THIS.get();
    if (!controller || !Qor::EventHandler::ins || listNoteEvents.empty()) return;
    // Without a music clock there is no song time to compare with.
    if (const MusicController* music = controller->battleMusic().get()) TriggerPassedEvents(music->GetCurrentTimePlay());
}

void DataEventHandler::LoadEventChart() {
    if (!asset) return;
    eventNotes = EventChart::Read(asset->text, asset->path);
}

void DataEventHandler::TriggerPassedEvents(float now) {
    // By index and with the dispatcher looked up per mark: the actions run inside the walk.
    for (std::size_t i = 0; i < eventNotes.size(); ++i) {
        Qor::EventHandler* handler = Qor::EventHandler::ins.get();
        if (!handler) return;
        DataEventNote& mark = eventNotes[i];
        // The comparison is strict: a mark at 2.0 waits while `now` is 2.0 and fires at 2.01.
        if (mark.isTriggered || !(mark.time < now)) continue;
        // Set before the dispatch, so an action that re-enters this walk can't fire the mark
        // twice.
        mark.isTriggered = true;
        handler->HandleEvent(NoteEventType::DATA_MUSIC_TRIGGER, mark.ToPayload());
    }
}

} // namespace tap
