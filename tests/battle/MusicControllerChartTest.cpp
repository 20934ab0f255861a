/*
 * Checks how the music controller hands out the chart's rows, group by group, as the time passed
 * to it reaches them. The tests load a small JSON chart through the fixture, then call the walk
 * directly with chosen times, so most of them need no running song. A cursor over the segments and
 * a mark on a group's first note together decide what comes next, and both live in the controller,
 * so every call depends on the ones before it. Further tests cover the separate tool walk, reset
 * and revival, bonus rows, and the stars earned by song position.
 */
#include "MusicControllerFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Rows = tap::MusicController::Rows;

// The first note id of each row of a handed-out group; "none" when nothing came.
std::string ids(const std::optional<Rows>& group) {
    if (!group) return "none";
    std::string out;
    for (const tap::LevelRow& r : *group) {
        if (!out.empty()) out += ",";
        // A row without notes has no front() to read, so it prints as a dash: an empty row
        // followed by note 5 gives "-,5".
        out += r.notes.empty() ? "-" : std::to_string(r.notes.front().noteId);
    }
    return out;
}

class MusicControllerChartTest : public test::MusicControllerFixture {
protected:
    // The map has to be in place before Init. Calling this again within a test starts over with
    // fresh marks and a cursor at the first segment.
    void initChart(const eng::Json& segments, int numNote = 0) {
        useMap(0, chart(100, segments, numNote));
        music->Init(song(), controller);
    }

    // What `calls` successive walks at `time` hand out.
    std::vector<std::string> walk(float time, int calls) {
        // The controller keeps its cursor between calls, so a second walk in the same test carries
        // on where the first stopped.
        std::vector<std::string> out;
        for (int i = 0; i < calls; ++i) out.push_back(ids(music->getNextNotes(false, time)));
        return out;
    }

    // Returns a reference into the controller's own chart, so a test can set a mark as well as
    // read it. The group's first row must have a note, since front() on an empty vector is
    // undefined.
    tap::ChartNote& firstNote(std::size_t s, std::size_t g) {
        return music->levelData.segments[s].notes[g].front().notes.front();
    }
};

// Group 1 has two rows; group 3 comes after group 2 in the chart but is due before it.
const char* kChart = R"([
    {"notes": [[{"start_time": 0, "notes": [{"note_id": 1}]}, {"start_time": 0.1, "notes": [{"note_id": 11}]}],
               [{"start_time": 0, "notes": [{"note_id": 2}]}]]},
    {"notes": [[{"start_time": 1.0, "notes": [{"note_id": 3}]}]]},
    {"notes": [[{"start_time": 0.5, "notes": [{"note_id": 4}]}]]}])";

TEST_F(MusicControllerChartTest, OneGroupPerCallInOrderBlockedByAFutureHeadUntilTheChartEnds) {
    initChart(eng::Json::parse(kChart));
    EXPECT_EQ(walk(0.2f, 4), (std::vector<std::string>{"1,11", "2", "none", "none"}))
        << "the rows of a group come together; group 3 at 1.0 s holds back group 4";
    EXPECT_EQ(walk(0.99f, 1), (std::vector<std::string>{"none"}));
    // A start time equal to the walk's time already counts as due. Once group 3 is out, group 4
    // (due since 0.5 s) follows on the very next call.
    EXPECT_EQ(walk(1.0f, 4), (std::vector<std::string>{"3", "4", "none", "none"}));
    EXPECT_EQ(music->currentSegmentIndex, 3);
    EXPECT_TRUE(firstNote(0, 0).isGenerated);
    EXPECT_FALSE(music->levelData.segments[0].notes[0][1].notes.front().isGenerated)
        << "only the head's first note";
}

TEST_F(MusicControllerChartTest, EmptySegmentsAndGroupsArePassedAndANotelessHeadComesOutOnce) {
    initChart(eng::Json::parse(R"([{"notes": []}, {"speed": 1},
        {"notes": [[], [{"start_time": 0, "notes": []}, {"start_time": 0, "notes": [{"note_id": 5}]}], []]},
        {"notes": [[{"start_time": 0, "notes": [{"note_id": 6}]}]]},
        {"notes": []}])"));
    // The dash row has no first note to carry a mark, so only the moved cursor keeps its group
    // from coming out again.
    EXPECT_EQ(walk(0, 4), (std::vector<std::string>{"-,5", "6", "none", "none"}));
    EXPECT_EQ(music->currentSegmentIndex, 5);
}

TEST_F(MusicControllerChartTest, AnEmptyChartHandsOutNothing) {
    initChart(eng::Json::array());
    EXPECT_EQ(walk(100, 2), (std::vector<std::string>{"none", "none"}));
}

TEST_F(MusicControllerChartTest, AMarkedHeadIsNotHandedOutAgain) {
    initChart(eng::Json::parse(kChart));
    firstNote(0, 0).isGenerated = true;
    // At 5 s all four groups are due, yet the marked head holds back the unmarked ones behind it
    // too.
    EXPECT_EQ(walk(5, 2), (std::vector<std::string>{"none", "none"})) << "the cursor stays on the marked group";
}

TEST_F(MusicControllerChartTest, TheToolWalkHasItsOwnCursorAndMarkAndAResetRewindsBoth) {
    initChart(eng::Json::parse(kChart));
    walk(5, 5);
    EXPECT_EQ(ids(music->GetNextNoteByDataForTest(0.2f)), "1,11");
    EXPECT_TRUE(firstNote(0, 0).isGeneratedForTest);
    EXPECT_EQ(music->testNoteIndex, 1);
    EXPECT_EQ(music->currentSegmentIndex, 3) << "the battle's cursor did not move";

    // Clearing the marks matters as much as rewinding the cursor: a head still marked would block
    // the walk from the start.
    music->resetData();
    EXPECT_FALSE(firstNote(0, 0).isGenerated);
    EXPECT_FALSE(firstNote(0, 0).isGeneratedForTest);
    EXPECT_EQ(music->currentSegmentIndex, 0);
    EXPECT_EQ(walk(0.2f, 1), (std::vector<std::string>{"1,11"}));
}

TEST_F(MusicControllerChartTest, ARevivalWalksTheChartUpToItsTimeAndCountsTheRows) {
    const auto chartText = eng::Json::parse(R"([{"notes": [
        [{"start_time": 0, "notes": [{"note_id": 1}]}], [{"start_time": 0.01, "notes": [{"note_id": 2}]}],
        [{"start_time": 0.5, "notes": [{"note_id": 3}]}],
        [{"start_time": 0.9, "notes": [{"note_id": 4}]}, {"start_time": 0.95, "notes": [{"note_id": 44}]}],
        [{"start_time": 2.0, "notes": [{"note_id": 5}]}]]}])");
    const struct {
        const char* name;
        double timeScale;
    } cases[] = {{"frame steps", 1}, {"a stopped clock walks all at once", 0}};
    for (const auto& c : cases) {
        initChart(chartText);
        engine.time().setTimeScale(c.timeScale);
        // The new time scale shows in the frame delta only after a step. At scale 0 that delta is
        // 0, so a walk advancing by it would never reach 1.0 s.
        engine.step();
        // Five counts rows, not groups: notes 1, 2, 3, 4 and 44 lie in four groups. Note 5 at 2.0
        // s stays for the normal walk below.
        EXPECT_EQ(music->resetDataForRevival(1.0f), 5) << c.name;
        EXPECT_TRUE(music->CanStartGame()) << c.name;
        EXPECT_EQ(walk(2.0f, 2), (std::vector<std::string>{"5", "none"})) << c.name;
    }
}

TEST_F(MusicControllerChartTest, BonusRowsComeUpToTheChartsShareEachOneNoteLengthApart) {
    initChart(eng::Json::array(), 10);
    ASSERT_EQ(music->maxNoteBonus, 3);
    const std::optional<Rows> first = music->getNextNotes(true, 0);
    ASSERT_TRUE(first);
    // The number of rows is checked as a range, because it is not fixed.
    EXPECT_GE(first->size(), 2u);
    EXPECT_LE(first->size(), 4u);
    for (const tap::LevelRow& r : *first) {
        EXPECT_FLOAT_EQ(r.speed, 1);
        EXPECT_FLOAT_EQ(r.length, 0.2f) << "1.6 / 8";
        EXPECT_FLOAT_EQ(r.size_y, 1.6f);
        EXPECT_FLOAT_EQ(r.start_time, 0);
        EXPECT_TRUE(r.extra_notes.empty());
        ASSERT_EQ(r.notes.size(), 1u);
        EXPECT_EQ(r.notes[0].noteId, -1);
        EXPECT_FLOAT_EQ(r.notes[0].volume, 1);
        EXPECT_FLOAT_EQ(r.notes[0].startTime, 0);
        EXPECT_FLOAT_EQ(r.notes[0].length, 240);
    }
    EXPECT_FLOAT_EQ(music->nextBonusTime, 0.2f) << "advanced once, not per row";
    EXPECT_FALSE(music->getNextNotes(true, 0.1f)) << "before the next bonus time";
    EXPECT_TRUE(music->getNextNotes(true, 0.2f));
    EXPECT_TRUE(music->getNextNotes(true, 0.5f));
    EXPECT_FALSE(music->getNextNotes(true, 5)) << "the share is used up";
    // The share counts hand-outs, not rows: three successful calls make 3, although the first
    // alone brought at least two rows.
    EXPECT_EQ(music->currentNoteBonus, 3);
}

TEST_F(MusicControllerChartTest, NoBonusRowsWhileTheNotesDoNotScroll) {
    initChart(eng::Json::array(), 10);
    // A bonus row's length is its size divided by this speed, so 0 would give no finite length.
    // The refused call must leave the count and the next bonus time as they were.
    controller->boxSpeed = 0;
    EXPECT_FALSE(music->getNextNotes(true, 0));
    EXPECT_EQ(music->currentNoteBonus, 0);
    EXPECT_FLOAT_EQ(music->nextBonusTime, 0);
}

TEST_F(MusicControllerChartTest, StarsFollowTheShareOfTheSongPlayed) {
    EXPECT_EQ(music->GetGameStarByNotePass(0), 0) << "no length before the audio";
    // With a song of 100 s, each time below is also the percentage played. The argument stays 0
    // throughout, so the stars here come from the song position alone.
    startSong(100, chart(100));
    const struct {
        float time;
        int stars;
    } cases[] = {{0, 0}, {28.9f, 0}, {29.5f, 1}, {59.5f, 2}, {98.5f, 3}};
    for (const auto& c : cases) {
        music->SetTimePlayMusic(c.time);
        EXPECT_EQ(music->GetGameStarByNotePass(0), c.stars) << c.time;
    }
    EXPECT_FALSE(music->IsOnlineSong());
}

} // namespace
