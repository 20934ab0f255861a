/*
 * Fetches one JSON document from the constructor and answers key lookups from it once the callback
 * has stored it.
 */
#include "platform/DesktopRemoteValues.h"

#include "engine/JsonNode.h"
#include "engine/Log.h"

namespace platform {

DesktopRemoteValues::DesktopRemoteValues(eng::Engine& engine, JsonSource source)
    : source_(std::move(source)), calls_(engine) {
    source_.fetch(calls_, [this](std::optional<eng::Json> document) {
        if (!document) return;
        if (!document->is_object()) {
            eng::Log::warning("{}: expected an object of key -> value", source_.what());
            return;
        }
        // The values are stored before the ready flag is set, and anything but an object leaves
        // both as they were.
        values_ = std::move(*document);
        ready_ = true;
        eng::Log::info("{}: {} values ready", source_.what(), values_.size());
    });
}

std::string DesktopRemoteValues::value(std::string_view key) const {
    if (!ready_) return "";
    return eng::JsonNode(values_)[key].textOr("");
}

} // namespace platform
