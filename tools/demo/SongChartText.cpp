/*
 * Serialises one difficulty's chart as a single line of JSON. Sections become the entries of
 * "track_1", each holding its groups, and each group is an array of rows, so a single tap is still
 * wrapped in an array of one. Units differ by level: section times are whole milliseconds, row
 * times and lengths are seconds.
 */
#include "tools/demo/SongChartText.h"

#include "engine/Json.h"

#include <cmath>

namespace demo {
namespace {

// Four decimals keep the text short and steady: 0.403256 is written as 0.4033.
double rounded(double seconds) { return std::round(seconds * 10000) / 10000; }
int milliseconds(double seconds) { return static_cast<int>(std::lround(seconds * 1000)); }

// Lane, start and length appear twice, on the row and on the one note inside it, and must agree. A
// tap has length 0.
eng::Json rowJson(const ChartRow& row) {
    const eng::Json note{{"note_id", row.lane},
                         {"start_time", rounded(row.start)},
                         {"vol", 1},
                         {"length", rounded(row.length)},
                         {"sub_size_y", 0}};
    return eng::Json{{"num", 0},
                     {"note_id", row.lane},
                     {"mustHitSection", row.player},
                     {"length", rounded(row.length)},
                     {"start_time", rounded(row.start)},
                     {"notes", eng::Json::array({note})},
                     {"extra_notes", eng::Json::array()}};
}

} // namespace

std::string chartText(const DemoSong& song, const SongPlan& plan, const std::vector<ChartSection>& chart) {
    eng::Json track = eng::Json::array();
    int rows = 0;
    for (const ChartSection& section : chart) {
        eng::Json groups = eng::Json::array();
        for (const ChartGroup& group : section.groups) {
            eng::Json rowsJson = eng::Json::array();
            for (const ChartRow& row : group) rowsJson.push_back(rowJson(row));
            // Counts rows, not groups, so a chord adds two to "num_note".
            rows += static_cast<int>(group.size());
            groups.push_back(std::move(rowsJson));
        }
        // The times span the whole section by its bars, not from its first note to its last, so a
        // section that opens with a rest still starts on its bar line.
        const int firstSlot = section.section.firstBar * kSlotsPerBar;
        track.push_back({{"start_time", milliseconds(plan.chartTime(firstSlot))},
                         {"end_time", milliseconds(plan.chartTime(firstSlot + kSectionBars * kSlotsPerBar))},
                         {"speed", 1},
                         {"offset_time", 0},
                         {"segment_name", section.section.player ? "player" : "opponent"},
                         {"notes", std::move(groups)}});
    }
    const eng::Json root{{"songName", song.songName},
                         {"singer", song.singer},
                         {"bpm", song.bpm},
                         {"speed_offset", 0},
                         {"min_length", 0},
                         {"max_length", 0},
                         {"num_note", rows},
                         {"track_1", std::move(track)}};
    return root.dump() + "\n";
}

} // namespace demo
