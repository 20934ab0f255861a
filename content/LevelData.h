#pragma once
#include "content/ChartNote.h"
#include "engine/Json.h"

#include <optional>
#include <string>
#include <vector>

namespace tap {

class MapData;

// One row of a chart group; the fields are named by the chart's keys.
struct LevelRow {
    int num = 0;
    int note_id = 0;
    bool mustHitSection = false;
    // The value's compact JSON text (a text keeps its quotes); "" when missing or null.
    std::string note_tag;
    float length = 0;
    float size_y = 0;
    float start_time = 0;
    // The segment's speed.
    float speed = 0;
    std::vector<ChartNote> notes;
    std::vector<ChartNote> extra_notes;
};

// One element of "track_1": groups of rows, each group released to the spawner together.
struct LevelSegment {
    int start_time = 0;
    int end_time = 0;
    float speed = 0;
    int offset_time = 0;
    // Null when absent.
    eng::Json segment_name;
    std::vector<std::vector<LevelRow>> notes;
};

// The parsed chart of one song at one difficulty.
class LevelData {
public:
    // An empty chart.
    LevelData() = default;

    // The loading constructor. The text comes from the first source that applies: the map's
    // chart for the current difficulty when the map has any charts (no other source then),
    // else fileName + ".json" in the data folder, else the content text "Level/" + fileName.
    // None, with an error line naming the file, when no chart could be read from them.
    static std::optional<LevelData> Load(const std::string& songId, const std::string& fileName,
                                         const MapData* map);

    std::vector<LevelSegment> segments;
    int maxLength = 0;
    float speedOffset = 0;
    int minLength = 0;
    int numNote = 0;
    int scoreStar1 = 0;
    int scoreStar2 = 0;
    int scoreStar3 = 0;
    int bpm = 0;
    std::optional<std::string> songName;
    std::optional<std::string> singer;
    std::string songId;
};

} // namespace tap
