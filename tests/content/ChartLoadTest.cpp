/*
 * Loads level charts from temporary files and from map components, and checks the resulting
 * fields, the choice of source and the error lines. A test writes its chart text or fills a map,
 * calls LevelData::Load with a song id, a file name and an optional map, then reads the returned
 * optional, which is empty on failure. The map's charts come first, then the data folder, then the
 * content folder. The engine's log is shared by all loads within one test, so checks on repeated
 * messages compare counts before and after.
 */
#include "content/LevelData.h"
#include "content/MapData.h"
#include "core/GameConstants.h"
#include "core/LevelController.h"
#include "engine/CallLog.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using tap::LevelData;
using Mode = tap::LevelController::DifficultMode;

// Every field of a chart as JSON, so that two charts compare in one line and a difference shows.
eng::Json describe(const LevelData& chart) {
    // Each note becomes an array of six values in a fixed order, so a difference in the dump is
    // found by position, not by key.
    auto notes = [](const std::vector<tap::ChartNote>& list) {
        eng::Json out = eng::Json::array();
        for (const tap::ChartNote& n : list)
            out.push_back({n.startTime, n.noteId, n.volume, n.length, n.offsetTime, n.subSizeY});
        return out;
    };
    eng::Json segments = eng::Json::array();
    for (const tap::LevelSegment& s : chart.segments) {
        eng::Json groups = eng::Json::array();
        for (const auto& group : s.notes) {
            eng::Json rows = eng::Json::array();
            for (const tap::LevelRow& r : group)
                rows.push_back({r.num, r.note_id, r.mustHitSection, r.note_tag, r.length, r.size_y, r.start_time,
                                r.speed, notes(r.notes), notes(r.extra_notes)});
            groups.push_back(rows);
        }
        segments.push_back({s.start_time, s.end_time, s.speed, s.offset_time, s.segment_name, groups});
    }
    // A name that is absent becomes null here, which keeps it apart from an empty name in the
    // comparison.
    return {{"segments", segments},
            {"numbers", {chart.maxLength, chart.speedOffset, chart.minLength, chart.numNote, chart.scoreStar1,
                         chart.scoreStar2, chart.scoreStar3, chart.bpm}},
            {"songName", chart.songName ? eng::Json(*chart.songName) : eng::Json()},
            {"singer", chart.singer ? eng::Json(*chart.singer) : eng::Json()},
            {"songId", chart.songId}};
}

// A headless engine whose data folder and content root are empty temporary folders.
class ChartLoadTest : public ::testing::Test {
protected:
    // The constants are static and outlive the fixture, and some tests overwrite them. They are
    // reset before each test and again after it, so no test sees another's values.
    ChartLoadTest() { tap::GameConstants::restoreDefaults(nullptr, nullptr); }
    ~ChartLoadTest() override { tap::GameConstants::restoreDefaults(nullptr, nullptr); }

    // Runs while the engine member is being initialised, so it may use only members declared above
    // it. The two folders are created here, before the engine is constructed with their paths.
    eng::EngineConfig config() {
        eng::EngineConfig c = test::headless();
        c.dataDir = tmp / "data";
        c.contentRoot = tmp / "content";
        std::filesystem::create_directories(c.dataDir);
        std::filesystem::create_directories(c.contentRoot);
        return c;
    }

    void writeDataFile(const std::string& name, const std::string& text) { tmp.write("data/" + name, text); }
    void writeContent(const std::string& path, const std::string& text) { tmp.write("content/" + path, text); }

    // The position in the list is the difficulty: 0 for easy, 1 for normal, 2 for hard. The
    // component is owned by the engine's scene, so the reference must not be used beyond the
    // engine's life.
    tap::MapData& makeMap(std::vector<std::string> charts) {
        auto* map = engine.createObject("Map")->add<tap::MapData>();
        map->noteDatas = std::move(charts);
        return *map;
    }

    // Creates the level controller only if there is none yet, and otherwise changes the mode of
    // the existing one. Tests that never call this run without a controller, which is a case of
    // its own for Load.
    void selectDifficulty(Mode mode) {
        if (!tap::LevelController::ins) engine.createObject("Level")->add<tap::LevelController>();
        tap::LevelController::ins.get()->gameDifficultMode = mode;
    }

    // Through the data folder, which is read afresh each time (content texts are cached).
    std::optional<LevelData> loadFromText(const std::string& text) {
        // Overwrites the same file on each call, so a table of cases can be run through one
        // fixture.
        writeDataFile("song.json", text);
        return LevelData::Load("song", "song", nullptr);
    }

    // Error lines holding the text.
    int errorCount(const std::string& text) const {
        // Matches part of a line and counts over the whole log of the test. A caller that expects
        // the same message more than once has to take the count before its load and compare the
        // difference.
        int count = 0;
        for (const eng::LogLine& line : engine.log().lines())
            if (line.level == eng::LogLevel::Error && line.text.find(text) != std::string::npos) ++count;
        return count;
    }
    bool anyError() const {
        for (const eng::LogLine& line : engine.log().lines())
            if (line.level == eng::LogLevel::Error) return true;
        return false;
    }

    // Must stay declared before the engine: members are built in this order, and config() reads
    // the folder's path while the engine is being initialised. Destruction runs the other way, so
    // the engine is gone before the folder is.
    test::TempFolder tmp;
    eng::Engine engine{config()};
};

// The same chart in the full and in the compact form.
const char* const kLongChart = R"({
    "songName": "Night Run", "singer": "Ada", "min_length": 2.9, "max_length": "40", "num_note": 3,
    "bpm": "150", "speed_offset": -0.5, "score_star_1": 100, "score_star_2": 200, "score_star_3": 300,
    "track_1": [
        {"start_time": 0, "end_time": 8, "speed": 1.5, "offset_time": 4, "segment_name": "intro",
         "notes": [
            [{"num": 1, "note_id": 2, "mustHitSection": true, "note_tag": "hero", "length": 0.5, "size_y": 1.25,
              "start_time": 1.0,
              "notes": [{"note_id": 2, "start_time": 1.0, "vol": 0.5, "length": 0.5, "sub_size_y": 0.25}],
              "extra_notes": [{"note_id": 6, "start_time": 1.5, "vol": 1, "length": 0, "offset_time": 3,
                               "sub_size_y": 0.75}]},
             {"num": 2, "note_id": 5, "mustHitSection": false, "start_time": 1.0,
              "notes": [{"note_id": 5, "start_time": 1.0}]}],
            [{"num": 3, "note_id": 0, "start_time": 2.5, "notes": [{"note_id": 0, "start_time": 2.5}]}]
         ]},
        {"start_time": 8, "end_time": 16, "speed": 2, "notes": [
            [{"num": 4, "note_id": 3, "start_time": 9, "notes": [{"note_id": 3, "start_time": 9}]}]
        ]}
    ]
})";

// Keys without a short form, such as songName, bpm, end_time, vol and offset_time, are written in
// full here too. Values must match the full chart exactly, since the two loaded results are
// compared as text; a change to one chart has to be made in both.
const char* const kShortChart = R"({
    "songName": "Night Run", "a1": "Ada", "c1": 2.9, "d1": "40", "e1": 3,
    "bpm": "150", "speed_offset": -0.5, "score_star_1": 100, "score_star_2": 200, "score_star_3": 300,
    "g1": [
        {"b1": 0, "end_time": 8, "speed": 1.5, "offset_time": 4, "segment_name": "intro",
         "o1": [
            [{"p1": 1, "h1": 2, "f1": true, "q1": "hero", "n1": 0.5, "k1": 1.25,
              "b1": 1.0,
              "o1": [{"h1": 2, "b1": 1.0, "vol": 0.5, "n1": 0.5, "i1": 0.25}],
              "l1": [{"h1": 6, "b1": 1.5, "vol": 1, "n1": 0, "offset_time": 3,
                      "i1": 0.75}]},
             {"p1": 2, "h1": 5, "f1": false, "b1": 1.0,
              "o1": [{"h1": 5, "b1": 1.0}]}],
            [{"p1": 3, "h1": 0, "b1": 2.5, "o1": [{"h1": 0, "b1": 2.5}]}]
         ]},
        {"b1": 8, "end_time": 16, "speed": 2, "o1": [
            [{"p1": 4, "h1": 3, "b1": 9, "o1": [{"h1": 3, "b1": 9}]}]
        ]}
    ]
})";

TEST_F(ChartLoadTest, APlainChartIsEmpty) {
    const LevelData chart;
    EXPECT_TRUE(chart.segments.empty());
    EXPECT_EQ(chart.bpm, 0);
    EXPECT_EQ(chart.scoreStar1, 0);
    EXPECT_FALSE(chart.songName);
    EXPECT_FALSE(chart.singer);
    EXPECT_EQ(chart.songId, "");
}

TEST_F(ChartLoadTest, EveryFieldIsReadAndTheSegmentSpeedReachesItsRows) {
    writeContent("Level/night.json", kLongChart);
    // Remembers how many lines the log already holds, so that the line at this index is the first
    // one written by the load.
    const std::size_t linesBefore = engine.log().lines().size();
    // The id and the file name differ on purpose: the file is looked up by the second argument,
    // while songId must come from the first.
    const auto chart = LevelData::Load("night-id", "night", nullptr);
    ASSERT_TRUE(chart);
    EXPECT_EQ(engine.log().lines().at(linesBefore).text, "Load file name night");
    EXPECT_FALSE(anyError());

    EXPECT_EQ(chart->songId, "night-id");
    EXPECT_EQ(chart->songName, "Night Run");
    EXPECT_EQ(chart->singer, "Ada");
    EXPECT_EQ(chart->minLength, 2) << "integers are truncated";
    EXPECT_EQ(chart->maxLength, 40) << "numbers may be text";
    EXPECT_EQ(chart->numNote, 3);
    EXPECT_EQ(chart->bpm, 150);
    EXPECT_EQ(chart->speedOffset, -0.5f);
    EXPECT_EQ(chart->scoreStar1, 100);
    EXPECT_EQ(chart->scoreStar2, 200);
    EXPECT_EQ(chart->scoreStar3, 300);

    ASSERT_EQ(chart->segments.size(), 2u);
    const tap::LevelSegment& intro = chart->segments[0];
    EXPECT_EQ(intro.start_time, 0);
    EXPECT_EQ(intro.end_time, 8);
    EXPECT_EQ(intro.speed, 1.5f);
    EXPECT_EQ(intro.offset_time, 4);
    EXPECT_EQ(intro.segment_name, "intro");
    // The second segment has no segment_name, which reads as a JSON null and not as an empty text.
    EXPECT_TRUE(chart->segments[1].segment_name.is_null()) << "absent";
    ASSERT_EQ(intro.notes.size(), 2u);
    ASSERT_EQ(intro.notes[0].size(), 2u);
    ASSERT_EQ(intro.notes[1].size(), 1u);

    const tap::LevelRow& first = intro.notes[0][0];
    EXPECT_EQ(first.num, 1);
    EXPECT_EQ(first.note_id, 2);
    EXPECT_TRUE(first.mustHitSection);
    // The tag is kept as JSON text, so a string keeps its quotes.
    EXPECT_EQ(first.note_tag, "\"hero\"");
    EXPECT_EQ(first.length, 0.5f);
    EXPECT_EQ(first.size_y, 1.25f);
    EXPECT_EQ(first.start_time, 1.0f);
    // No row in the chart carries a speed of its own; 1.5 comes from the first segment, and the
    // last check of this test finds 2.0 for the second.
    EXPECT_EQ(first.speed, 1.5f);
    ASSERT_EQ(first.notes.size(), 1u);
    const tap::ChartNote& note = first.notes[0];
    EXPECT_EQ(note.noteId, 2);
    EXPECT_EQ(note.startTime, 1.0f);
    EXPECT_EQ(note.volume, 0.5f);
    EXPECT_EQ(note.length, 0.5f);
    EXPECT_EQ(note.subSizeY, 0.25f);
    EXPECT_FALSE(note.isGenerated);
    ASSERT_EQ(first.extra_notes.size(), 1u);
    const tap::ChartNote& extra = first.extra_notes[0];
    EXPECT_EQ(extra.noteId, 6);
    EXPECT_EQ(extra.startTime, 1.5f);
    EXPECT_EQ(extra.volume, 1.0f);
    EXPECT_EQ(extra.offsetTime, 3);
    EXPECT_EQ(extra.subSizeY, 0.75f);

    EXPECT_EQ(intro.notes[0][1].num, 2);
    EXPECT_EQ(intro.notes[0][1].note_tag, "");
    EXPECT_EQ(intro.notes[1][0].num, 3);
    EXPECT_EQ(chart->segments[1].notes.at(0).at(0).speed, 2.0f) << "each segment gives its own speed";
}

TEST_F(ChartLoadTest, TheCompactFormLoadsLikeTheFullForm) {
    writeContent("Level/long.json", kLongChart);
    writeContent("Level/short.json", kShortChart);
    // Both loads use the same id because describe includes songId, and a different one would make
    // the texts differ.
    const auto longChart = LevelData::Load("id", "long", nullptr);
    const auto shortChart = LevelData::Load("id", "short", nullptr);
    ASSERT_TRUE(longChart);
    ASSERT_TRUE(shortChart);
    EXPECT_EQ(describe(*shortChart).dump(), describe(*longChart).dump());
}

// Several values contain short keys as letters: 1e1 holds e1, and "a1b1 o1" holds three. Replacing
// keys in the raw text would damage them, while renaming parsed keys leaves 1e1 as the number 10.
// The same 1e1 given as text for speed_offset also reads as 10.
TEST_F(ChartLoadTest, ValuesHoldingShortKeyLettersStayAsWritten) {
    const auto chart = loadFromText(R"({
        "songName": "a1b1 o1", "a1": "Mc1", "bpm": 1e1, "speed_offset": "1e1",
        "track_1": [{"segment_name": {"q1": "h1"}, "notes": [[{"q1": "e1", "o1": [{"h1": 1}]}]]}]
    })");
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->songName, "a1b1 o1");
    EXPECT_EQ(chart->singer, "Mc1");
    EXPECT_EQ(chart->bpm, 10);
    EXPECT_EQ(chart->speedOffset, 10.0f);
    ASSERT_EQ(chart->segments.size(), 1u);
    EXPECT_EQ(chart->segments[0].segment_name.dump(), R"({"note_tag":"h1"})") << "its keys are chart keys too";
    EXPECT_EQ(chart->segments[0].notes.at(0).at(0).note_tag, "\"e1\"");
}

// The two pairs are written in opposite orders, singer with the full key last and min_length with
// the short key last. Together they show that position decides and neither form has priority.
TEST_F(ChartLoadTest, WhenAKeyIsGivenInBothFormsTheLaterOneWins) {
    const auto chart = loadFromText(R"({"a1": "short first", "singer": "long later", "min_length": 1, "c1": 2})");
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->singer, "long later");
    EXPECT_EQ(chart->minLength, 2);
}

// The first threshold decides for all three. If it is missing or null, the constants 11, 22 and
// 1001 are used even when the chart gives the others. If it is present, even as 0, the chart is
// used alone and a missing second or third reads as 0, so a lone score_star_1 of 7 gives 7, 0, 0.
TEST_F(ChartLoadTest, StarThresholdsFallBackToTheConstantsOnlyWithoutTheFirst) {
    // Three different values, so a mix-up between the stars would show. The fixture's destructor
    // puts the defaults back.
    tap::GameConstants::defaultScoreStar1 = 11;
    tap::GameConstants::defaultScoreStar2 = 22;
    tap::GameConstants::defaultScoreStar3 = 1001;
    const struct {
        const char* text;
        int star1, star2, star3;
    } cases[] = {
        {R"({})", 11, 22, 1001},
        {R"({"score_star_2": 5, "score_star_3": 6})", 11, 22, 1001},
        {R"({"score_star_1": null, "score_star_2": 5})", 11, 22, 1001},
        {R"({"score_star_1": 7})", 7, 0, 0},
        {R"({"score_star_1": 0, "score_star_3": "9.8"})", 0, 0, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto chart = loadFromText(c.text);
        ASSERT_TRUE(chart);
        EXPECT_EQ(chart->scoreStar1, c.star1);
        EXPECT_EQ(chart->scoreStar2, c.star2);
        EXPECT_EQ(chart->scoreStar3, c.star3);
    }
}

// One row with the given members, its notes and tags read back.
class ChartRowTest : public ChartLoadTest {
protected:
    // The text is pasted between the braces of a single row, so "num": 1 becomes a track with one
    // segment, one group and the row {"num": 1}. A failed load or an empty level gives no row,
    // which lets the caller's assertion stop the test before anything is indexed.
    std::optional<tap::LevelRow> loadRow(const std::string& members) {
        const auto chart = loadFromText(R"({"track_1": [{"notes": [[{)" + members + "}]]}]}");
        if (!chart || chart->segments.empty() || chart->segments[0].notes.empty() ||
            chart->segments[0].notes[0].empty())
            return std::nullopt;
        return chart->segments[0].notes[0][0];
    }
};

// Absent and null both give an empty tag. Because strings keep their quotes and escapes, the text
// "12" and the number 12 would stay distinct, and an object is written without spaces.
TEST_F(ChartRowTest, TheTagIsTheCompactTextOfItsValue) {
    const struct {
        const char* members;
        const char* tag;
    } cases[] = {
        {R"("num": 1)", ""},
        {R"("note_tag": null)", ""},
        {R"("note_tag": "hero")", R"("hero")"},
        {R"("note_tag": "say \"hi\"")", R"("say \"hi\"")"},
        {R"("note_tag": 12)", "12"},
        {R"("note_tag": {"a": [1, true]})", R"({"a":[1,true]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.members);
        const auto row = loadRow(c.members);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->note_tag, c.tag);
    }
}

// Text is compared without regard to case, and an empty text, null or a missing key gives false.
// The number 0 gives true, so a chart that means false has to use the boolean or the text.
TEST_F(ChartRowTest, TheSideFlagIsReadLeniently) {
    const struct {
        const char* members;
        bool mustHit;
    } cases[] = {
        {R"("mustHitSection": 0)", true},          {R"("mustHitSection": "False")", false},
        {R"("mustHitSection": "TRUE")", true},     {R"("mustHitSection": true)", true},
        {R"("mustHitSection": "")", false},        {R"("mustHitSection": null)", false},
        {R"("num": 1)", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.members);
        const auto row = loadRow(c.members);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->mustHitSection, c.mustHit);
    }
}

// The same offset of 5 is given in both lists. The entry in notes comes back with 0, while the one
// in extra_notes keeps 5; an extra note without the key gets 0.
TEST_F(ChartRowTest, OnlyExtraNotesKeepTheirOffset) {
    const auto row = loadRow(R"("notes": [{"note_id": 1, "offset_time": 5}],
                                "extra_notes": [{"note_id": 2, "offset_time": 5}, {"note_id": 3}])");
    ASSERT_TRUE(row);
    ASSERT_EQ(row->notes.size(), 1u);
    EXPECT_EQ(row->notes[0].offsetTime, 0);
    ASSERT_EQ(row->extra_notes.size(), 2u);
    EXPECT_EQ(row->extra_notes[0].offsetTime, 5);
    EXPECT_EQ(row->extra_notes[1].offsetTime, 0);
}

// An empty string is a name that is present, so it must come back as an optional holding "" and
// not as none.
TEST_F(ChartLoadTest, NamesAreNoneWhenMissingOrNull) {
    const struct {
        const char* text;
        std::optional<std::string> songName, singer;
    } cases[] = {
        {R"({})", std::nullopt, std::nullopt},
        {R"({"songName": null, "singer": null})", std::nullopt, std::nullopt},
        {R"({"songName": "", "singer": "B"})", "", "B"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto chart = loadFromText(c.text);
        ASSERT_TRUE(chart);
        EXPECT_EQ(chart->songName, c.songName);
        EXPECT_EQ(chart->singer, c.singer);
    }
}

// A missing, null or empty track is a valid chart with no segments. Another type under the same
// key fails the load, as the table of unreadable charts shows for an object.
TEST_F(ChartLoadTest, AChartWithoutTrackHasNoSegmentsAndNoError) {
    for (const char* text : {R"({"bpm": 120})", R"({"track_1": null})", R"({"track_1": []})"}) {
        SCOPED_TRACE(text);
        const auto chart = loadFromText(text);
        ASSERT_TRUE(chart);
        EXPECT_TRUE(chart->segments.empty());
    }
    EXPECT_FALSE(anyError());
}

TEST_F(ChartLoadTest, TheFirstSourceThatAppliesGivesTheText) {
    // Each chart carries the name of its own source as songName, so the loaded name tells which
    // source was used.
    const auto named = [](const char* name) { return std::string(R"({"songName": ")") + name + "\"}"; };
    writeDataFile("song.json", named("data folder"));
    writeContent("Level/song.json", named("content"));
    writeContent("Level/only-content.json", named("content only"));

    // The files stay in place for every case, so only the arguments decide. A map with charts wins
    // over both folders, and its normal chart is taken because no difficulty is selected. A map
    // with an empty list counts as no source, and the data folder then wins over the content.
    const struct {
        const char* fileName;
        bool withMap;
        std::vector<std::string> charts;
        const char* songName;
    } cases[] = {
        {"song", true, {named("map easy"), named("map normal"), named("map hard")}, "map normal"},
        {"song", true, {}, "data folder"},
        {"song", false, {}, "data folder"},
        {"only-content", true, {}, "content only"},
        {"only-content", false, {}, "content only"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.fileName) + (c.withMap ? " with map of " : " without map, ") +
                     std::to_string(c.charts.size()));
        const tap::MapData* map = c.withMap ? &makeMap(c.charts) : nullptr;
        const auto chart = LevelData::Load("song", c.fileName, map);
        ASSERT_TRUE(chart);
        EXPECT_EQ(chart->songName, c.songName);
    }
}

TEST_F(ChartLoadTest, TheMapChartIsTheOneOfTheSelectedDifficulty) {
    const tap::MapData& map = makeMap({R"({"bpm": 1})", R"({"bpm": 2})", R"({"bpm": 3})"});
    // Precondition for the first load below: a controller left in place would select a chart by
    // its own mode instead of the default.
    ASSERT_FALSE(tap::LevelController::ins);
    auto chart = LevelData::Load("song", "song", &map);
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->bpm, 2) << "without a level selection the normal chart";

    // The first pass creates the controller and the later ones change its mode, so the choice is
    // seen to follow the mode at the time of each load on one unchanged map.
    for (const auto& [mode, bpm] : {std::pair{Mode::easy, 1}, std::pair{Mode::normal, 2}, std::pair{Mode::hard, 3}}) {
        selectDifficulty(mode);
        chart = LevelData::Load("song", "song", &map);
        ASSERT_TRUE(chart);
        EXPECT_EQ(chart->bpm, bpm) << static_cast<int>(mode);
    }
}

// Load adds no difficulty suffix itself; the caller passes the complete file name. The hard chart
// exists only in the content folder, so each name goes through the search on its own, while songId
// stays "tune" for all of them.
TEST_F(ChartLoadTest, EachDifficultyReadsTheFileNameItIsGiven) {
    writeDataFile("tune.json", R"({"bpm": 100})");
    writeDataFile("tune-easy.json", R"({"bpm": 80})");
    writeContent("Level/tune-hard.json", R"({"bpm": 160})");
    const struct {
        const char* fileName;
        int bpm;
    } cases[] = {{"tune", 100}, {"tune-easy", 80}, {"tune-hard", 160}};
    for (const auto& c : cases) {
        const auto chart = LevelData::Load("tune", c.fileName, nullptr);
        ASSERT_TRUE(chart) << c.fileName;
        EXPECT_EQ(chart->bpm, c.bpm) << c.fileName;
        EXPECT_EQ(chart->songId, "tune");
    }
}

// The map has entries 0 and 1, and hard asks for index 2. Once a map has charts at all it is the
// only source, so the load fails although both files could be read. Only an empty list lets the
// files be used.
TEST_F(ChartLoadTest, AMissingMapEntryFailsWithoutTryingTheFiles) {
    writeDataFile("song.json", R"({"bpm": 100})");
    writeContent("Level/song.json", R"({"bpm": 100})");
    selectDifficulty(Mode::hard);
    const tap::MapData& map = makeMap({R"({"bpm": 1})", R"({"bpm": 2})"});
    EXPECT_FALSE(LevelData::Load("song", "song", &map));
    EXPECT_EQ(1, errorCount("Level chart song could not be loaded: the map has no chart for difficulty 2"));
}

// One bad element anywhere, down to a single note, rejects the whole chart; nothing partial is
// returned. Positions in the messages count from 0, so "group 1" is the second group. The case
// written with l1 is reported as "extra_notes" because keys are expanded before the structure is
// checked.
TEST_F(ChartLoadTest, AChartThatCannotBeReadIsNoneWithAnErrorNamingTheFile) {
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {"", "the chart text is empty"},
        {R"({"bpm": )", "invalid JSON"},
        {"[1, 2]", "the root is not an object"},
        {"12", "the root is not an object"},
        {R"({"track_1": {"a": {}}})", "\"track_1\" is not an array"},
        {R"({"track_1": [3]})", "segment 0 is not an object"},
        {R"({"track_1": [{}, {"notes": "x"}]})", "\"notes\" of segment 1 is not an array"},
        {R"({"track_1": [{"notes": [[{}], 5]}]})", "group 1 of segment 0 is not an array"},
        {R"({"track_1": [{"notes": [[{}, "row"]]}]})", "row 1 of group 0 of segment 0 is not an object"},
        {R"({"track_1": [{"notes": [[{"l1": 1}]]}]})",
         "\"extra_notes\" of row 0 of group 0 of segment 0 is not an array"},
        {R"({"track_1": [{"notes": [[{"notes": [{}, null]}]]}]})",
         "note 1 in \"notes\" of row 0 of group 0 of segment 0 is not an object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string line = std::string("Level chart song could not be loaded: ") + c.reason;
        // Two cases share the reason about the root, so the log may already hold the expected
        // line. Comparing with the earlier count shows that this load wrote exactly one more.
        const int before = errorCount(line);
        EXPECT_FALSE(loadFromText(c.text));
        EXPECT_EQ(errorCount(line), before + 1);
    }
}

// A data file that exists settles the choice of source even when it is empty. The readable chart
// in the content folder must not hide the broken file.
TEST_F(ChartLoadTest, AnEmptyDataFileFailsRatherThanFallingThrough) {
    writeDataFile("song.json", "");
    writeContent("Level/song.json", R"({"bpm": 100})");
    EXPECT_FALSE(LevelData::Load("song", "song", nullptr));
    EXPECT_EQ(1, errorCount("Level chart song could not be loaded: the chart text is empty"));
}

TEST_F(ChartLoadTest, NoSourceAndNamesThatAreNotPlainReadAsNotFound) {
    // Files that a name leaving its folder would reach.
    tmp.write("x.json", R"({"bpm": 1})");
    // With these files in place, "../x" would reach a readable chart from either folder, and "a/b"
    // would too. A failed load therefore shows that the name itself was refused and not merely
    // that nothing was found.
    writeContent("x.json", R"({"bpm": 1})");
    writeDataFile("a/b.json", R"({"bpm": 1})");
    writeContent("Level/a/b.json", R"({"bpm": 1})");
    const struct {
        const char* fileName;
        bool plain;
    } cases[] = {{"nothing", true}, {"../x", false}, {"a/b", false}, {"", false}, {"/x", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fileName);
        // A plain name with no file is told which places were searched, while a name that is not
        // plain gets a different reason and, checked below, a separate log line quoting it.
        const std::string line = std::string("Level chart ") + c.fileName + " could not be loaded: " +
                                 (c.plain ? "neither" : "no chart file by that name");
        const int before = errorCount(line);
        EXPECT_FALSE(LevelData::Load("song", c.fileName, nullptr));
        EXPECT_EQ(errorCount(line), before + 1);
        if (!c.plain) {
            EXPECT_TRUE(engine.log().contains(std::string("Level chart file name \"") + c.fileName +
                                              "\" is not a plain name"));
        }
    }
    // Spells out the full message for the one plain name, which the loop compares only up to
    // "neither".
    EXPECT_EQ(1, errorCount("neither nothing.json in the data folder nor Level/nothing in the content"));
}

// The file name matters only when files are searched. Here the map supplies the chart, entry 1
// with bpm 5 since no difficulty is selected, so a name that would be refused for a file does no
// harm.
TEST_F(ChartLoadTest, ABadNameStillReadsTheMapChart) {
    const tap::MapData& map = makeMap({"{}", R"({"bpm": 5})"});
    const auto chart = LevelData::Load("song", "../x", &map);
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->bpm, 5);
}

} // namespace
