/*
 * Turns a chart's JSON text into a LevelData holding segments, groups, rows and notes. Load picks
 * the text with chartText, parses it with parseChart and hands the result to readChart, which
 * descends through readSegment, readRow and readNotes. Each level passes its own name down, so an
 * error says exactly where the chart is malformed. The helpers report failure by throwing
 * ChartError, and Load is the one place that catches it, logs it and returns none. A chart is
 * therefore delivered whole or not at all.
 */
#include "content/LevelData.h"

#include "content/ChartKeys.h"
#include "content/MapData.h"
#include "core/GameConstants.h"
#include "core/ImageDownloader.h"
#include "core/LevelController.h"
#include "engine/Content.h"
#include "engine/Engine.h"
#include "engine/JsonNode.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/TextFormat.h"

#include <fmt/format.h>

#include <cstddef>
#include <string_view>
#include <utility>

namespace tap {
namespace {

using eng::JsonNode;
using eng::Log;

// Raised while a chart is read when it cannot be built; Load turns it into none.
struct ChartError {
    // Becomes the tail of Load's error line, so it is worded as a phrase and need not name the
    // chart file.
    std::string reason;
};

// Applied to file names before they are logged, so that control bytes in a name cannot break up a
// log line.
std::string shown(std::string_view text) { return eng::text::escapeControlBytes(text); }

// The DifficultMode value serves directly as an index into MapData::noteDatas, so the enum's
// values and the order of that list must stay in step.
int currentDifficulty() {
    // Without a level selection the normal chart is read, as a fresh selection would.
    const LevelController* level = LevelController::ins.get();
    return static_cast<int>(level ? level->gameDifficultMode : LevelController::DifficultMode::normal);
}

// Once the map has any charts this never falls back to a file. An entry left empty because its
// asset failed to load is still returned here, and parseChart then rejects it as empty text.
std::string chartText(const std::string& fileName, const MapData* map) {
    if (map && !map->noteDatas.empty()) {
        const int index = currentDifficulty();
        // With two charts, indexes 0 and 1 are accepted and difficulty 2 throws. The sign is
        // tested first because a negative index cast to size_t would become a huge number.
        if (index < 0 || static_cast<std::size_t>(index) >= map->noteDatas.size())
            throw ChartError{fmt::format("the map has no chart for difficulty {}", index)};
        return map->noteDatas[static_cast<std::size_t>(index)];
    }
    // The name becomes a file and a content path: one plain segment only.
    if (!eng::paths::isContentId(fileName)) {
        Log::warning("Level chart file name \"{}\" is not a plain name; no file is read", shown(fileName));
        throw ChartError{"no chart file by that name"};
    }
    const std::string dataName = fileName + ".json";
    // The data folder is asked before the content, so a chart file there replaces the content
    // chart of the same name.
    if (ImageDownloader::isFileExist(dataName)) return ImageDownloader::loadText(dataName);
    if (const auto asset = eng::Engine::current()->content().loadText("Level/" + fileName)) return asset->text;
    throw ChartError{fmt::format("neither {} in the data folder nor Level/{} in the content", dataName, fileName)};
}

// Empty text gets its own message, which separates a chart that never arrived from one with broken
// syntax. The readers below look their keys up in what ChartKeys::expand returns, not in the raw
// parse.
eng::Json parseChart(const std::string& text) {
    if (text.empty()) throw ChartError{"the chart text is empty"};
    eng::Json json;
    std::string error;
    if (!eng::parseJson(text, json, &error)) throw ChartError{"invalid JSON: " + error};
    return ChartKeys::expand(std::move(json));
}

// Hands the node back so that callers can check and use it in one expression.
JsonNode objectAt(JsonNode node, const std::string& where) {
    if (!node.isObject()) throw ChartError{where + " is not an object"};
    return node;
}

// A missing or null list is empty; any other value where a list belongs cannot be read.
std::vector<JsonNode> elementsAt(JsonNode node, const std::string& where) {
    if (!node.exists()) return {};
    if (!node.isArray()) throw ChartError{where + " is not an array"};
    return node.items();
}

// Reads either note list of a row; the key chooses both the list and whether offsets apply. One
// note that is not an object fails the whole chart, with a reason such as: note 3 in "notes" of
// row 0 of group 1 of segment 2 is not an object.
std::vector<ChartNote> readNotes(JsonNode row, std::string_view key, const std::string& rowName) {
    // Only "extra_notes" carry an offset; an "offset_time" on a plain note is ignored and 0 is
    // used.
    const bool hasOffset = key == "extra_notes";
    const std::string listName = fmt::format("\"{}\" of {}", key, rowName);
    std::vector<ChartNote> notes;
    const std::vector<JsonNode> items = elementsAt(row[key], listName);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const JsonNode note = objectAt(items[i], fmt::format("note {} in {}", i, listName));
        notes.emplace_back(note["note_id"].asInt32(), note["vol"].asFloat(), note["start_time"].asFloat(),
                           note["length"].asFloat(), hasOffset ? note["offset_time"].asInt32() : 0,
                           note["sub_size_y"].asFloat());
    }
    return notes;
}

LevelRow readRow(JsonNode node, float speed, const std::string& rowName) {
    const JsonNode row = objectAt(node, rowName);
    LevelRow record;
    record.notes = readNotes(row, "notes", rowName);
    record.extra_notes = readNotes(row, "extra_notes", rowName);
    record.num = row["num"].asInt32();
    record.note_id = row["note_id"].asInt32();
    record.mustHitSection = row["mustHitSection"].asBool();
    const JsonNode tag = row["note_tag"];
    // Because a text keeps its quotes, an empty JSON text is stored as two quote characters and
    // stays distinct from a missing tag, which is stored as "".
    record.note_tag = tag.exists() ? tag.compactText() : "";
    record.length = row["length"].asFloat();
    record.size_y = row["size_y"].asFloat();
    record.start_time = row["start_time"].asFloat();
    // Taken from the segment; a "speed" key on the row itself is not looked at.
    record.speed = speed;
    return record;
}

LevelSegment readSegment(JsonNode node, const std::string& segmentName) {
    const JsonNode segment = objectAt(node, segmentName);
    LevelSegment record;
    record.start_time = segment["start_time"].asInt32();
    record.end_time = segment["end_time"].asInt32();
    record.speed = segment["speed"].asFloat();
    record.offset_time = segment["offset_time"].asInt32();
    // Copied as raw JSON of whatever type the chart holds, since no type is demanded of it.
    if (const eng::Json* name = segment["segment_name"].raw()) record.segment_name = *name;
    const std::vector<JsonNode> groups = elementsAt(segment["notes"], "\"notes\" of " + segmentName);
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const std::string groupName = fmt::format("group {} of {}", g, segmentName);
        std::vector<LevelRow> group;
        const std::vector<JsonNode> rows = elementsAt(groups[g], groupName);
        for (std::size_t r = 0; r < rows.size(); ++r)
            group.push_back(readRow(rows[r], record.speed, fmt::format("row {} of {}", r, groupName)));
        // A null or empty group is still added, so a group's index here equals its index in the
        // chart.
        record.notes.push_back(std::move(group));
    }
    return record;
}

void readStars(JsonNode root, LevelData& chart) {
    // "score_star_1" alone decides for all three: without it the defaults are taken as a set, even
    // if the chart has the other two keys.
    if (!root["score_star_1"].exists()) {
        chart.scoreStar1 = GameConstants::defaultScoreStar1;
        chart.scoreStar2 = GameConstants::defaultScoreStar2;
        chart.scoreStar3 = GameConstants::defaultScoreStar3;
        return;
    }
    chart.scoreStar1 = root["score_star_1"].asInt32();
    chart.scoreStar2 = root["score_star_2"].asInt32();
    chart.scoreStar3 = root["score_star_3"].asInt32();
}

// Only the root's type and the shape of the lists are enforced here. A root of {} still gives a
// valid chart, with the default stars and no segments. The song id is stored as given and plays no
// part in finding the chart.
LevelData readChart(const eng::Json& json, const std::string& songId) {
    const JsonNode root = objectAt(JsonNode(json), "the root");
    LevelData chart;
    chart.minLength = root["min_length"].asInt32();
    chart.maxLength = root["max_length"].asInt32();
    chart.songId = songId;
    chart.songName = root["songName"].asText();
    chart.singer = root["singer"].asText();
    chart.numNote = root["num_note"].asInt32();
    chart.bpm = root["bpm"].asInt32();
    chart.speedOffset = root["speed_offset"].asFloat();
    readStars(root, chart);
    const std::vector<JsonNode> segments = elementsAt(root["track_1"], "\"track_1\"");
    for (std::size_t s = 0; s < segments.size(); ++s)
        chart.segments.push_back(readSegment(segments[s], fmt::format("segment {}", s)));
    return chart;
}

} // namespace

std::optional<LevelData> LevelData::Load(const std::string& songId, const std::string& fileName,
                                         const MapData* map) {
    Log::info("Load file name {}", shown(fileName));
    try {
        // The parsed JSON is a temporary that lives until readChart has returned, so nodes may
        // refer to it while reading but must not be kept in the result.
        return readChart(parseChart(chartText(fileName, map)), songId);
    } catch (const ChartError& failure) {
        Log::error("Level chart {} could not be loaded: {}", shown(fileName), failure.reason);
        return std::nullopt;
    }
}

} // namespace tap
