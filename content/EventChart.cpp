/*
 * Flattens an event chart's sections into a single list of marks, copying each section's flag onto
 * its marks. A missing or mistyped list counts as empty, so one bad section does not cost the
 * others.
 */
#include "content/EventChart.h"

#include "engine/JsonNode.h"
#include "engine/Log.h"

#include <string>

namespace tap {
namespace {

using eng::JsonNode;

// A list where one belongs; anything else reads as an empty one.
std::vector<JsonNode> elements(const JsonNode& node) { return node.isArray() ? node.items() : std::vector<JsonNode>{}; }

std::string tagOf(const JsonNode& value) {
    std::string tag = value.compactText();
    // Removes the quotes inside the value as well as those around it: "bomb" becomes bomb, and
    // ["a","b"] becomes [a,b].
    std::erase(tag, '"');
    return tag;
}

void fail(std::string_view source, std::string_view reason) {
    eng::Log::error("Event chart {} could not be read: {}; it has no marks", source, reason);
}

} // namespace

std::vector<DataEventNote> EventChart::Read(std::string_view text, std::string_view source) {
    std::vector<DataEventNote> marks;
    eng::Json json;
    std::string error;
    if (!eng::parseJson(text, json, &error)) {
        fail(source, "invalid JSON: " + error);
        return marks;
    }
    const JsonNode root(json);
    if (!root.isObject()) {
        fail(source, "the root is not an object");
        return marks;
    }
    for (const JsonNode& section : elements(root["song"]["notes"])) {
        const bool mustHitSection = section["mustHitSection"].asBool();
        // Milliseconds become seconds in double precision before narrowing to float: [1500, 2,
        // "bomb"] yields note 2 at 1.5 with the tag bomb.
        for (const JsonNode& mark : elements(section["sectionNotes"]))
            marks.emplace_back(mark[1].asInt32(), tagOf(mark[2]), static_cast<float>(mark[0].asDouble() / 1000),
                               mustHitSection);
    }
    return marks;
}

} // namespace tap
