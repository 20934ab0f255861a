/*
 * Drives the note spawner over small charts and checks what a released row turns into: lane,
 * height, size, side, visibility, tag and links to its neighbours. A test calls prepare with its
 * groups, then spawn with a horizon and a scroll clock; a call releases at most one group, and
 * only once the horizon has reached the group's start. Notes are read back through notes() in
 * boxID order and stay in play between calls, so tables of cases index into a growing list.
 * Settings that a case changes are set before the spawn that reads them.
 */
#include "SpawnFixture.h"

#include "content/EventHandler.h"
#include "core/SettingController.h"
#include "engine/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using test::noteRow;
using test::taggedRow;

class SpawnChartTest : public test::SpawnFixture {};

TEST_F(SpawnChartTest, GroupsBecomeNotesInTheirLanesLevelWithTheGroupsFirstNote) {
    // The 1.2 s row belongs to the first group and falls with it at a horizon of 1.0: the group is
    // due as a whole by its first row.
    prepare({{noteRow(1.0f, 1, true), noteRow(1.0f, 2, false), noteRow(1.2f, 3, true)}, {noteRow(2.0f, 0, false)}});
    // The first note of the battle keeps its lane's depth; later ones stand at 0.
    object("Lanes/Lane1").setLocalPosition({kLaneX[1], kLaneY, 0.3f});

    spawn(1.0f, 0.5f);
    auto boxes = notes();
    ASSERT_EQ(boxes.size(), 3u) << "one group per call";
    const float firstY = spawnHeight(0.5f, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(firstY, 11.8f);
    struct Expected {
        int lane;
        bool opponent;
        float z;
    };
    const std::vector<Expected> group1 = {{1, false, 0.3f}, {2, true, 0}, {3, false, 0}};
    for (std::size_t i = 0; i < group1.size(); ++i) {
        SCOPED_TRACE(i);
        const eng::Vec3 p = boxes[i]->object().localPosition();
        EXPECT_EQ(boxes[i]->boxID, static_cast<int>(i) + 1);
        EXPECT_EQ(boxes[i]->lane, group1[i].lane);
        EXPECT_EQ(boxes[i]->animIndex, group1[i].lane);
        EXPECT_EQ(boxes[i]->isOpponent, group1[i].opponent);
        EXPECT_FLOAT_EQ(p.x, kLaneX[static_cast<std::size_t>(group1[i].lane)]);
        // By its own time the 1.2 s note would stand 8 × 0.2 = 1.6 higher than the other two.
        EXPECT_FLOAT_EQ(p.y, firstY) << "level with the group's first note, whatever its own time";
        EXPECT_FLOAT_EQ(p.z, group1[i].z);
    }
    // This marks the first note of the newest group, which gives the group its height, while
    // lastBox is the newest note overall.
    EXPECT_EQ(controller->lastBoxTransform.get(), &boxes[0]->object());

    // The map gets its video only now, so the three notes above show the depths without one.
    map->videoPlayer = engine.createObject("Video")->add<eng::SpriteRenderer>();
    spawn(2.0f, 1.5f);
    boxes = notes();
    ASSERT_EQ(boxes.size(), 4u);
    const eng::Vec3 p = boxes[3]->object().localPosition();
    EXPECT_FLOAT_EQ(p.x, kLaneX[0]);
    EXPECT_FLOAT_EQ(p.y, spawnHeight(1.5f, 2.0f, 2.0f));
    EXPECT_FLOAT_EQ(p.z, -2) << "in front of the map's video";
    EXPECT_EQ(controller->lastBoxTransform.get(), &boxes[3]->object());

    // The chain runs across groups: note 4 links back to note 3 of the group before. isLastBox
    // marks the note whose number equals the chart's count, here 4.
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_EQ(boxes[i]->previousBox.get(), i == 0 ? nullptr : boxes[i - 1]) << i;
        EXPECT_EQ(boxes[i]->nextBox.get(), i + 1 == boxes.size() ? nullptr : boxes[i + 1]) << i;
        EXPECT_EQ(boxes[i]->isLastBox, i == 3) << i;
    }
    EXPECT_EQ(controller->lastBox.get(), boxes[3]);
}

TEST_F(SpawnChartTest, StartHeightFollowsTheClocksTheChartTimeAndTheNoteDelay) {
    struct Case {
        float scroll, horizon, start, delayMs;
    };
    // Each is the first note of its group, after the battle's first note.
    const std::vector<Case> cases = {
        {0, 0, 0, 0},           // spawned at once: v × 0.225 above lane 0
        {0.5f, 0.5f, 0.5f, 0},  // during the lead-in the horizon is the scroll clock
        {3.0f, 2.7f, 2.7f, 0},  // later the horizon runs ahead of the scroll clock
        {4.0f, 4.0f, 3.9f, 0},  // released late: placed lower by the lateness
        {5.0f, 5.0f, 5.0f, 100},
        {6.0f, 6.0f, 6.0f, -50},
    };
    std::vector<std::vector<eng::Json>> groups = {{noteRow(0, 0, true)}};
    for (const Case& c : cases) groups.push_back({noteRow(c.start, 2, true)});
    prepare(groups);
    spawn(0);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(testing::Message() << "scroll " << c.scroll << " start " << c.start << " delay " << c.delayMs);
        tap::SettingController::timeNoteDelay(c.delayMs);
        // The horizon comes first here, unlike in the table. With both clocks equal, a start 0.1 s
        // in the past lands 8 × 0.1 = 0.8 lower, a delay of 100 ms lifts the note by the same 0.8,
        // and -50 ms lowers it by 0.4.
        spawn(c.horizon, c.scroll);
        const auto boxes = notes();
        ASSERT_EQ(boxes.size(), i + 2);
        EXPECT_NEAR(boxes.back()->object().localPosition().y, spawnHeight(c.scroll, c.horizon, c.start, c.delayMs),
                    1e-4);
    }
}

TEST_F(SpawnChartTest, AVetoedRowMakesNoNoteAndTheNextTakesTheGroupsFirstPlace) {
    prepare({{noteRow(0.5f, 0, true)}, {noteRow(1.0f, 1, true), noteRow(1.0f, 2, true), noteRow(1.1f, 3, true)}});
    auto* events = engine.createObject("Events")->add<tap::Qor::EventHandler>();
    // The veto matches on id, tag and side together: of the four rows it hits just the untagged
    // player row with id 1.
    tap::Qor::NoteEventItem veto;
    veto.eventType = tap::NoteEventType::GENERATE_NOTE;
    veto.noteID = 1;
    veto.noteTag = "";
    veto.mustHitSection = true;
    veto.ignoreGenerateNote = true;
    events->noteEvents = {veto};

    spawn(0.5f);
    spawn(1.0f, 0.3f);
    const auto boxes = notes();
    ASSERT_EQ(boxes.size(), 3u);
    // The row in lane 1 is gone, so the one in lane 2 opens the group: lastBoxTransform points to
    // it, and the row at 1.1 s is placed level with it.
    EXPECT_EQ(boxes[1]->lane, 2);
    EXPECT_EQ(boxes[2]->lane, 3);
    EXPECT_FLOAT_EQ(boxes[1]->object().localPosition().y, spawnHeight(0.3f, 1.0f, 1.0f));
    EXPECT_FLOAT_EQ(boxes[2]->object().localPosition().y, spawnHeight(0.3f, 1.0f, 1.0f));
    EXPECT_EQ(controller->lastBoxTransform.get(), &boxes[1]->object());
    EXPECT_EQ(controller->boxCount, 3) << "a vetoed row is not counted";
    EXPECT_FALSE(boxes[2]->isLastBox) << "the chart's 4 notes are never reached";
}

// A chart's stated note count, and how many of its three rows, grouped as two and one, should
// fall.
struct NoteCountCase {
    int numNote;
    std::size_t spawned;
};

class SpawnNoteCountTest : public test::SpawnFixture, public testing::WithParamInterface<NoteCountCase> {};

TEST_P(SpawnNoteCountTest, TheChartsNoteCountLimitsTheNotes) {
    const NoteCountCase c = GetParam();
    prepare({{noteRow(0, 0, true), noteRow(0, 1, true)}, {noteRow(0, 2, true)}}, c.numNote);
    spawn(0);
    spawn(5);
    spawn(5);
    const auto boxes = notes();
    ASSERT_EQ(boxes.size(), c.spawned);
    // With a count of 1 the first note is marked last although its group partner follows; with 5
    // no note is marked, because just three exist.
    for (std::size_t i = 0; i < boxes.size(); ++i)
        EXPECT_EQ(boxes[i]->isLastBox, static_cast<int>(i) + 1 == c.numNote) << i;
}

// 0 is also what a chart without the key reads. The count is checked before each group, so a
// count inside the first group still lets that whole group fall.
INSTANTIATE_TEST_SUITE_P(Counts, SpawnNoteCountTest,
                         testing::Values(NoteCountCase{0, 0}, NoteCountCase{1, 2}, NoteCountCase{2, 2},
                                         NoteCountCase{3, 3}, NoteCountCase{5, 3}));

TEST_F(SpawnChartTest, NothingSpawnsWithoutAMusicClockLeaveToGenerateOrADueGroup) {
    prepare({{noteRow(1.0f, 0, true)}});
    const eng::Ref<tap::MusicController> clock = controller->musicController;
    const std::vector<std::pair<std::string, std::function<void()>>> cases = {
        {"nothing due yet", [&] { controller->timeGenerate = 0.9f; }},
        {"generation stopped", [&] { music->SetCanGenerateNextNote(false); }},
        {"no music clock", [&] { controller->musicController = nullptr; }},
    };
    for (const auto& [name, breakIt] : cases) {
        SCOPED_TRACE(name);
        controller->timeGenerate = 1.0f;
        breakIt();
        // Called directly, since spawn() would set timeGenerate itself and undo the first case. A
        // case breaks one condition, and the lines after the checks restore the music clock and
        // the permission for the next case.
        controller->GenerateChartNotes();
        EXPECT_TRUE(notes().empty());
        EXPECT_EQ(controller->boxCount, 0);
        music->SetCanGenerateNextNote(true);
        controller->musicController = clock;
    }
    // A blocked call must not use up the group: it is still first in line once the conditions hold
    // again.
    spawn(1.0f);
    EXPECT_EQ(notes().size(), 1u) << "the same chart spawns once nothing stops it";
}

TEST_F(SpawnChartTest, AMusicClockWithoutAChartSpawnsNothing) {
    prepare({{noteRow(0, 0, true)}});
    // The chart is read through the music clock, and a default LevelData has no rows, so even a
    // horizon of 10 finds nothing due.
    music->levelData = tap::LevelData();
    spawn(10);
    EXPECT_TRUE(notes().empty());
}

TEST_F(SpawnChartTest, LengthTimesSpeedSizesTheNoteAndPicksItsPool) {
    struct Case {
        float length;
        float size;
        bool isLong;
    };
    // Size is length × speed 8 with a floor of 1.6: a length of 0.2 gives exactly 1.6, 0.3 gives
    // 2.4 and is still short, 0.35 gives 2.8 and is long. The limit therefore lies between 2.4 and
    // 2.8.
    const std::vector<Case> cases = {{0, 1.6f, false}, {0.2f, 1.6f, false}, {0.3f, 2.4f, false},
                                     {0.35f, 2.8f, true}, {1.0f, 8.0f, true}};
    std::vector<std::vector<eng::Json>> groups;
    for (std::size_t i = 0; i < cases.size(); ++i)
        groups.push_back({noteRow(static_cast<float>(i), 0, true, cases[i].length)});
    prepare(groups);
    for (std::size_t i = 0; i < cases.size(); ++i) spawn(static_cast<float>(i));
    const auto boxes = notes();
    ASSERT_EQ(boxes.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].length);
        EXPECT_NEAR(boxes[i]->sizeY, cases[i].size, 1e-5);
        EXPECT_EQ(boxes[i]->IsLongNote(), cases[i].isLong);
        EXPECT_TRUE(inPool(cases[i].isLong ? controller->boxSquareLongPool : controller->boxSquarePool, *boxes[i]));
        EXPECT_EQ(boxes[i]->object().name(), cases[i].isLong ? "LongNote" : "ShortNote");
    }
}

TEST_F(SpawnChartTest, AStillBattleSpawnsShortNotesAtTheLaneHeight) {
    prepare({{noteRow(0, 1, true, 1.0f)}});
    // A default speed of 0 from remote values is refused by ChangeSpeed, which keeps the 0 a
    // battle starts with.
    controller->boxSpeed = 0;
    // At speed 0 both length × speed and the distance to fall are 0, so the 1 s note gets the
    // default size and the height of the lane itself.
    spawn(0);
    const auto boxes = notes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_FLOAT_EQ(boxes[0]->sizeY, tap::GameConstants::defaultBoxSize);
    EXPECT_FLOAT_EQ(boxes[0]->object().localPosition().y, kLaneY);
}

// A player note from 1.0 s to 1.5 s, then an opponent note.

TEST_F(SpawnChartTest, OpponentNotesAreShownOnlyAwayFromPlayerNotesWhenTheSettingsAllow) {
    struct Case {
        const char* name;
        float gap;
        bool displayOpNote;
        const char* songId;
        int tutorialFlag;
        bool shown;
    };
    // The gap runs from the end of the player note to the start of the opponent note: 0.5 s still
    // hides it and 0.55 s shows it. The tutorial flag counts just when the song id is tutorial.
    const std::vector<Case> cases = {
        {"0.5 s after the player note ended", 0.5f, true, "s1", 1, false},
        {"0.55 s after", 0.55f, true, "s1", 1, true},
        {"setting off", 2.0f, false, "s1", 1, false},
        {"tutorial hides them", 2.0f, true, "tutorial", 0, false},
        {"tutorial shows them", 2.0f, true, "tutorial", 1, true},
        {"another song ignores the tutorial flag", 2.0f, true, "s1", 0, true},
    };
    // Per case a player note of 0.5 s at 10 × i, then an opponent note `gap` after its end.
    std::vector<std::vector<eng::Json>> groups;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const float start = 10.0f * static_cast<float>(i);
        groups.push_back({noteRow(start, 0, true, 0.5f)});
        groups.push_back({noteRow(start + 0.5f + cases[i].gap, 1, false)});
    }
    prepare(groups);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        tap::SettingController::isDisplayOpNote(c.displayOpNote);
        tap::GameConstants::showOpponentNotesInTutorial = c.tutorialFlag;
        controller->songID = c.songId;
        const float start = 10.0f * static_cast<float>(i);
        // Five seconds past the case's start covers both of its groups, the later one at most 2.5
        // s in, but not the next case 10 s on. Two calls are needed because a call releases one
        // group.
        spawn(start + 5);
        spawn(start + 5);
        const auto boxes = notes();
        ASSERT_EQ(boxes.size(), 2 * i + 2);
        EXPECT_TRUE(boxes[2 * i]->isShowNote) << "a player note is always shown";
        // The opponent note was spawned after the player note and must not move this mark, or
        // opponent notes would start hiding one another.
        EXPECT_FLOAT_EQ(controller->lastPlayerNoteEnd, start + 0.5f);
        EXPECT_TRUE(boxes[2 * i + 1]->isOpponent);
        EXPECT_EQ(boxes[2 * i + 1]->isShowNote, c.shown);
    }
}

TEST_F(SpawnChartTest, AnOpponentNoteBeforeAnyPlayerNoteIsShown) {
    prepare({{noteRow(0, 1, false)}});
    spawn(0);
    ASSERT_EQ(notes().size(), 1u);
    EXPECT_TRUE(notes()[0]->isShowNote);
    // The mark starts at -10, which puts a note at 0 s far outside the hiding range.
    EXPECT_FLOAT_EQ(controller->lastPlayerNoteEnd, -10);
}


TEST_F(SpawnChartTest, SwapsDecideTheSideOfEachRow) {
    struct Case {
        bool swapCharacter, dataSwap, mustHitIsPlayer;
    };
    // The two swaps cancel each other: a mustHitSection row is the player's when neither or both
    // are set.
    const std::vector<Case> cases = {
        {false, false, true}, {true, false, false}, {false, true, false}, {true, true, true}};
    const std::vector<std::vector<eng::Json>> groups(cases.size(), {noteRow(0, 0, true), noteRow(0, 1, false)});
    prepare(groups);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(testing::Message() << "swap character " << c.swapCharacter << " data swap " << c.dataSwap);
        level->isSwapCharacter = c.swapCharacter;
        controller->isDataSwap = c.dataSwap;
        spawn(0);
        const auto boxes = notes();
        ASSERT_EQ(boxes.size(), 2 * i + 2);
        EXPECT_EQ(boxes[2 * i]->isOpponent, !c.mustHitIsPlayer) << "the mustHitSection row";
        EXPECT_EQ(boxes[2 * i + 1]->isOpponent, c.mustHitIsPlayer);
    }
}

TEST_F(SpawnChartTest, OutOfRangeNoteIdsAreLoggedAndPlacedInALane) {
    struct Case {
        int id;
        bool mustHit;
        int lane, animIndex;
        const char* line;
        eng::LogLevel level;
    };
    // Ids 5 and 7 keep their value for the singing and take id % 4 as their lane, so 5 goes to
    // lane 1 and 7 to lane 3. They log an error on the player's side, while 5 on the opponent's
    // side is silent. The negative id becomes 0 for both lane and singing and gives a warning on
    // either side.
    const std::vector<Case> cases = {
        {5, true, 1, 5, "Anim index error 5", eng::LogLevel::Error},
        {5, false, 1, 5, nullptr, eng::LogLevel::Error},
        {7, true, 3, 7, "Anim index error 7", eng::LogLevel::Error},
        {3, true, 3, 3, nullptr, eng::LogLevel::Error},
        {-2, true, 0, 0, "Anim index error -2", eng::LogLevel::Warning},
        {-2, false, 0, 0, "Anim index error -2", eng::LogLevel::Warning},
    };
    std::vector<std::vector<eng::Json>> groups;
    for (const Case& c : cases) groups.push_back({noteRow(0, c.id, c.mustHit)});
    prepare(groups);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(testing::Message() << c.id << (c.mustHit ? " player" : " opponent"));
        // The log keeps the lines of earlier cases, so the search below starts at the line count
        // from before this spawn.
        const std::size_t seen = engine.log().lines().size();
        spawn(0);
        const auto boxes = notes();
        ASSERT_EQ(boxes.size(), i + 1);
        EXPECT_EQ(boxes[i]->lane, c.lane);
        EXPECT_EQ(boxes[i]->animIndex, c.animIndex);
        std::vector<eng::LogLine> found;
        const auto& lines = engine.log().lines();
        for (std::size_t n = seen; n < lines.size(); ++n)
            if (lines[n].text.starts_with("Anim index error")) found.push_back(lines[n]);
        if (!c.line) {
            EXPECT_TRUE(found.empty());
        } else {
            ASSERT_EQ(found.size(), 1u);
            EXPECT_EQ(found[0].text, c.line);
            EXPECT_EQ(found[0].level, c.level);
        }
    }
}

TEST_F(SpawnChartTest, ANoteTagIsTheValuesTextWithoutQuotes) {
    prepare({{taggedRow(0, 1, true, "bomb"), taggedRow(0, 2, true, 7), taggedRow(0, 3, true, "")}});
    spawn(0);
    const auto boxes = notes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0]->noteTag, "bomb");
    EXPECT_EQ(boxes[1]->noteTag, "7");
    EXPECT_EQ(boxes[2]->noteTag, "");
    // Looking up the tag registers a pool for it even without a note mapping on the map.
    EXPECT_EQ(controller->specialBoxPoolHash.count("bomb"), 1u);
    EXPECT_EQ(controller->specialBoxPoolHash.count(""), 0u) << "an empty tag uses the standard pools";
}

} // namespace
