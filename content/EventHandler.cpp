/*
 * Matches note events against a list of items and runs the actions of the first one that fits. The
 * items come from the template through readNoteEvents, and more can be appended at run time.
 * HandleEvent finds the item through GetEvent, works out the answer, then fires the actions at
 * once or from a delayed routine. The handler that woke last is reachable through the shared ins
 * reference.
 */
#include "content/EventHandler.h"

#include "content/NoteEventPayload.h"
#include "core/DelayUtils.h"
#include "engine/ComponentTypes.h"
#include "engine/FieldReader.h"
#include "engine/FieldValues.h"
#include "engine/Hooks.h"
#include "engine/JsonNode.h"
#include "engine/Log.h"

#include <iterator>
#include <utility>

namespace tap::Qor {
namespace {

// Templates supply the type as a plain integer, so a NoteEventType can hold a number that names no
// event. The range test relies on GENERATE_NOTE being the lowest value and MISS_NOTE the highest.
bool isKnownType(NoteEventType type) {
    const int value = static_cast<int>(type);
    return value >= static_cast<int>(NoteEventType::GENERATE_NOTE) &&
           value <= static_cast<int>(NoteEventType::MISS_NOTE);
}

// An absent tag answers only a missing or null "note_tag"; any other only the same string.
bool tagMatches(const std::optional<std::string>& tag, const eng::JsonNode& sent) {
    // No tag is not a wildcard: an item without one ignores an event that carries a tag.
    if (!tag) return !sent.exists();
    return sent.isString() && sent.textOr() == *tag;
}

// All four parts must agree; an item cannot leave its note id or section flag open to match
// anything.
bool matches(const NoteEventItem& item, NoteEventType type, const eng::JsonNode& payload) {
    return item.eventType == type && item.noteID == payload[NoteEventPayload::kNoteId].asInt() &&
           tagMatches(item.noteTag, payload[NoteEventPayload::kNoteTag]) &&
           item.mustHitSection == payload[NoteEventPayload::kMustHitSection].asBool();
}

NoteEventItem readItem(const eng::FieldReader& fields, const eng::SceneObject& owner, std::size_t index) {
    NoteEventItem item;
    int type = 0;
    eng::readField(fields, owner, "eventType", type);
    // An unknown number is kept rather than dropped, so the item still takes its place in the
    // list; GetEvent turns unknown types away before comparing.
    item.eventType = static_cast<NoteEventType>(type);
    if (!isKnownType(item.eventType))
        eng::Log::warning("Note event {} of {} in {} has an unknown eventType {}; it never fires", index,
                          owner.path(), fields.templatePath(), type);
    fields.events("onFire", item.onFire);
    eng::readField(fields, owner, "delayTime", item.delayTime);
    eng::readField(fields, owner, "noteID", item.noteID);
    // A tag of the wrong kind is reported and then treated as absent, so that item answers events
    // without a tag.
    const eng::JsonNode tag = fields.node()["noteTag"];
    if (tag.isString())
        item.noteTag = tag.textOr();
    else if (tag.exists())
        eng::warnBadField(fields, owner, "noteTag", "a text or null");
    eng::readField(fields, owner, "mustHitSection", item.mustHitSection);
    eng::readField(fields, owner, "ignoreGenerateNote", item.ignoreGenerateNote);
    return item;
}

} // namespace

void EventHandler::registerType() {
    static const bool registered = [] {
        eng::ComponentTypes::add<EventHandler>("Qor.EventHandler");
        eng::Hooks::add<EventHandler>("SampleEvent", [](EventHandler& h, const eng::JsonNode&) { h.SampleEvent(); });
        return true;
    }();
    (void)registered;
}

void EventHandler::onWake() { ins = this; }

void EventHandler::readFields(const eng::FieldReader& fields) {
    // When nothing usable was read, the current list stays; an empty list in the template does
    // replace it.
    if (auto items = readNoteEvents(fields, object(), "noteEvents")) noteEvents = std::move(*items);
}

std::optional<std::vector<NoteEventItem>> EventHandler::readNoteEvents(const eng::FieldReader& fields,
                                                                       const eng::SceneObject& owner,
                                                                       std::string_view key) {
    const eng::JsonNode list = fields.node()[key];
    // No result means "not given", which the caller can tell apart from a list that was given but
    // is empty.
    if (!list.exists()) return std::nullopt;
    if (!list.isArray()) {
        eng::warnBadField(fields, owner, key, "a list");
        return std::nullopt;
    }
    std::vector<NoteEventItem> items;
    const std::vector<eng::JsonNode> entries = list.items();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i].isObject()) {
            eng::Log::warning("Note event {} of {} in {} is not an object: {}", i, owner.path(),
                              fields.templatePath(), entries[i].compactText());
            continue;
        }
        // The index passed on is the entry's place in the template, so warnings still point at the
        // right entry after others were skipped.
        items.push_back(readItem(fields.nested(*entries[i].raw()), owner, i));
    }
    return items;
}

const NoteEventItem* EventHandler::GetEvent(NoteEventType type, const eng::Json& payload) const {
    // Without this test, an item with an unknown type could answer an event sent with the same
    // unknown number.
    if (!isKnownType(type)) return nullptr;
    const eng::JsonNode sent(payload);
    // List order is priority: when two items fit the same event, the later one never fires.
    for (const NoteEventItem& item : noteEvents)
        if (matches(item, type, sent)) return &item;
    return nullptr;
}

bool EventHandler::HandleEvent(NoteEventType type, const eng::Json& payload) {
    const NoteEventItem* item = GetEvent(type, payload);
    if (!item) return false;
    // Read before the actions run, because an action may append items and move the one pointed to.
    // A GENERATE_NOTE item with ignoreGenerateNote false still fires, yet gives the same answer as
    // no match at all.
    const bool answer = type == NoteEventType::GENERATE_NOTE ? item->ignoreGenerateNote : true;
    // The answer does not wait for the delay: with a delayTime of 0.5 the caller has its result at
    // once and the actions follow half a second later. Zero and negative delays run the actions
    // inside this call.
    if (item->delayTime > 0)
        // A copy of the actions: the list may grow meanwhile and move the item.
        startRoutine(DelayUtils::WaitAndInvoke(item->delayTime, [actions = item->onFire] { actions.invoke(); }));
    else
        item->onFire.invoke();
    return answer;
}

void EventHandler::AppendNoteEventListener(std::vector<NoteEventItem> items) {
    // New items go to the end, so those already in the list keep precedence for the same event.
    noteEvents.insert(noteEvents.end(), std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
}

void EventHandler::SampleEvent() { eng::Log::info("Trigger Sample Event"); }

} // namespace tap::Qor
