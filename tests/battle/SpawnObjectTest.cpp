/*
 * Checks which scene object a chart row ends up with. A row first passes the map's note mapping
 * and then the note events; its tag and length pick a pool, and the pool hands out a free object
 * or makes one from a template. Where a template or a lane is missing, the row is skipped with an
 * error line and not counted, and the next row carries on. The last suite follows the pooled
 * objects through ResetBoxes, which either frees or destroys them.
 */
#include "SpawnFixture.h"

#include "content/EventHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using test::noteRow;
using test::taggedRow;

class SpawnObjectTest : public test::SpawnFixture {};

TEST_F(SpawnObjectTest, AReleasedNoteIsReusedBeforeANewOneIsMade) {
    prepare({{noteRow(0, 0, true)}, {noteRow(1, 1, true)}, {noteRow(2, 2, true)}, {noteRow(3, 3, true, 1.0f)}});
    spawn(0);
    spawn(1);
    tap::BoxBase* first = notes().at(0);
    tap::BoxBase* second = notes().at(1);
    ASSERT_EQ(first->nextBox.get(), second);
    // Releasing the first note puts it back in the short pool, so the next short row takes it
    // again with a new number and lane.
    first->endMoving();
    spawn(2);
    ASSERT_EQ(notes().size(), 2u);
    EXPECT_EQ(notes()[1], first) << "the free short note";
    EXPECT_EQ(first->boxID, 3);
    EXPECT_EQ(first->lane, 2);
    EXPECT_EQ(first->previousBox.get(), second);
    // Left over from its first use, this link would still point to note 2, which is now its
    // predecessor, and the chain would run in a circle.
    EXPECT_EQ(first->nextBox.get(), nullptr) << "its earlier neighbour is not its next one";
    EXPECT_EQ(objectsMade(), 2u);
    spawn(3);
    EXPECT_EQ(objectsMade(), 3u) << "a long note needs an object of the long pool";
    EXPECT_EQ(controller->boxSquarePool.usedCount(), 2u);
    EXPECT_EQ(controller->boxSquareLongPool.usedCount(), 1u);
}

TEST_F(SpawnObjectTest, NoteMappingGivesTheRowItsIdAndTagBeforeEverythingElse) {
    struct Case {
        const char* name;
        int id;
        const char* tag;
        bool mustHit;
        // -1: no note.
        int animIndex;
        const char* noteTag;
        const char* object;
    };
    const std::vector<Case> cases = {
        {"remapped to a tagged note", 1, "", true, 6, "bomb", "BombShort"},
        {"an empty mapped tag removes the tag", 2, "x", true, 2, "", "ShortNote"},
        {"an entry of the other side is skipped", 3, "", true, 3, "", "ShortNote"},
        {"the entry of the row's side", 3, "", false, 0, "", "ShortNote"},
        {"the note event sees the mapped note", 1, "", false, -1, "", ""},
        {"no entry", 0, "", true, 0, "", "ShortNote"},
    };
    std::vector<std::vector<eng::Json>> groups;
    for (std::size_t i = 0; i < cases.size(); ++i)
        groups.push_back({taggedRow(static_cast<float>(i), cases[i].id, cases[i].mustHit, cases[i].tag)});
    prepare(groups);
    tap::NoteMappingData& mapping = useMapping();
    // The values are source id, new id, source tag, new tag and side. A side of 0 fits both sides
    // and 1 the opponent's rows, so id 3 becomes 0 for the opponent and stays 3 for the player.
    mapping.list = {{1, 6, "", "bomb", 0}, {2, 2, "x", "", 0}, {3, 0, "", "", 1}};
    mapping.listNoteTemplate = {{6, "bomb", noteTemplate("BombShort"), noteTemplate("BombLong"), false, 0}};
    tap::Qor::NoteEventItem veto;
    // Names the mapped id and tag, so it hits an opponent row written as id 1 without a tag. The
    // first case maps to the same note but is kept, because its row is the player's and the veto
    // is for the other side.
    veto.noteID = 6;
    veto.noteTag = "bomb";
    veto.mustHitSection = false;
    veto.ignoreGenerateNote = true;
    engine.createObject("Events")->add<tap::Qor::EventHandler>()->noteEvents = {veto};

    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const int before = controller->boxCount;
        spawn(static_cast<float>(i));
        if (c.animIndex < 0) {
            EXPECT_EQ(controller->boxCount, before);
            // Nothing was made, so lastBox would still refer to an earlier case's note.
            continue;
        }
        ASSERT_EQ(controller->boxCount, before + 1);
        const tap::BoxBase& box = *controller->lastBox;
        EXPECT_EQ(box.animIndex, c.animIndex);
        EXPECT_EQ(box.lane, c.animIndex % 4);
        EXPECT_EQ(box.noteTag, c.noteTag);
        EXPECT_EQ(box.object().name(), c.object);
    }
}

TEST_F(SpawnObjectTest, ATagPoolHandsItsFreeObjectsToShortAndLongNotesAlike) {
    prepare({{taggedRow(0, 0, true, "star")},
             {taggedRow(1, 1, true, "star", 1.0f)},
             {taggedRow(2, 2, true, "star", 1.0f)},
             {taggedRow(3, 3, true, "star")}});
    // An entry names an id together with a tag, so each of the four rows has its own.
    useMapping().listNoteTemplate = {{0, "star", noteTemplate("StarShort"), noteTemplate("StarLong"), false, 0},
                                     {1, "star", noteTemplate("StarShort"), noteTemplate("StarLong"), false, 0},
                                     {2, "star", noteTemplate("StarShort"), noteTemplate("StarLong"), false, 0},
                                     {3, "star", noteTemplate("StarShort"), noteTemplate("StarLong"), false, 0}};
    spawn(0);
    spawn(1);
    auto boxes = notes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0]->object().name(), "StarShort");
    EXPECT_EQ(boxes[1]->object().name(), "StarLong");
    // The order of release matters: the pool gives the object made for a short note to the next
    // row and the one made for a long note to the row after.
    boxes[0]->endMoving();
    boxes[1]->endMoving();

    spawn(2);
    spawn(3);
    boxes = notes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0]->object().name(), "StarShort") << "made for a short note, now long";
    EXPECT_FLOAT_EQ(boxes[0]->sizeY, 8.0f);
    EXPECT_EQ(boxes[1]->object().name(), "StarLong") << "made for a long note, now short";
    EXPECT_FLOAT_EQ(boxes[1]->sizeY, 1.6f);
    EXPECT_EQ(objectsMade(), 2u);
    EXPECT_EQ(controller->GetTagPool("star").usedCount(), 2u);
}

TEST_F(SpawnObjectTest, ATagWithoutATemplateUsesTheStandardNotesAndKeepsItsEmptyPool) {
    struct Case {
        const char* name;
        const char* tag;
        float length;
        const char* object;
    };
    const std::vector<Case> cases = {
        {"no note mapping, short", "ghost", 0, "ShortNote"},
        {"no note mapping, long", "ghost", 1.0f, "LongNote"},
        {"no entry for the tag", "ghost", 0, "ShortNote"},
        {"an entry without a long template", "ghost2", 1.0f, "LongNote"},
        {"an entry with a short template", "ghost2", 0, "GhostShort"},
    };
    std::vector<std::vector<eng::Json>> groups;
    for (std::size_t i = 0; i < cases.size(); ++i)
        groups.push_back({taggedRow(static_cast<float>(i), 0, true, cases[i].tag, cases[i].length)});
    prepare(groups);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        // The first two cases run without a mapping; the third meets one that lacks its tag, and
        // the last two use its short-only pair of templates.
        if (i == 2) useMapping().listNoteTemplate = {{0, "ghost2", noteTemplate("GhostShort"), nullptr, false, 0}};
        spawn(static_cast<float>(i));
        ASSERT_EQ(controller->boxCount, static_cast<int>(i) + 1);
        EXPECT_EQ(controller->lastBox->object().name(), c.object);
        EXPECT_EQ(controller->lastBox->noteTag, c.tag);
    }
    EXPECT_EQ(controller->specialBoxPoolHash.count("ghost"), 1u);
    // The lookups registered a pool for the tag, but its three notes came from the standard pools.
    EXPECT_EQ(controller->GetTagPool("ghost").usedCount() + controller->GetTagPool("ghost").freeCount(), 0u);
    EXPECT_EQ(controller->GetTagPool("ghost2").usedCount(), 1u);
}

TEST_F(SpawnObjectTest, AShortOnlyEntryDrawsTheNoteAtHalfAUnit) {
    struct Case {
        const char* name;
        int id;
        const char* tag;
        bool player;
        // The size expected for a 1 s row, which is 8 at speed 8 unless a short-only entry cuts it
        // to 0.5.
        float size;
        const char* object;
    };
    const std::vector<Case> cases = {
        {"untagged long row: the long object, drawn short", 3, "", true, 0.5f, "LongNote"},
        {"tagged long row: the entry's short template", 1, "tiny", true, 0.5f, "TinyShort"},
        {"an entry for the player's notes only", 2, "", false, 8.0f, "LongNote"},
    };
    std::vector<std::vector<eng::Json>> groups;
    for (std::size_t i = 0; i < cases.size(); ++i)
        groups.push_back({taggedRow(static_cast<float>(i), cases[i].id, cases[i].player, cases[i].tag, 1.0f)});
    prepare(groups);
    const auto tiny = noteTemplate("TinyShort");
    // The fifth value marks the entry as short-only. The sixth is the side, where 2 fits just the
    // player's rows, so the opponent row with id 2 keeps its full 8. An untagged row takes its
    // object from the standard pools in spite of the entry's template.
    useMapping().listNoteTemplate = {{3, "", tiny, nullptr, true, 0},
                                     {1, "tiny", tiny, noteTemplate("TinyLong"), true, 0},
                                     {2, "", tiny, nullptr, true, 2}};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        spawn(static_cast<float>(i));
        ASSERT_EQ(notes().size(), i + 1);
        EXPECT_FLOAT_EQ(notes()[i]->sizeY, c.size);
        EXPECT_EQ(notes()[i]->object().name(), c.object);
    }
}

TEST_F(SpawnObjectTest, ABrokenTemplateSkipsTheNoteAndTheNextRowTakesTheGroupsFirstPlace) {
    prepare({{noteRow(0, 0, true)}, {noteRow(1, 1, true), noteRow(1, 2, true, 1.0f), noteRow(1, 3, true)}});
    spawn(0);
    engine.content().addTemplate("test/Plain", eng::Json{{"name", "Plain"}});
    // The one short object made so far is still in use, so both short rows of the next group have
    // to make a new one from this template and fail. The long row between them has its own
    // template and becomes the group's first note.
    controller->boxSquareTemplate = engine.content().loadTemplate("test/Plain");
    spawn(1, 0.5f);
    EXPECT_EQ(errorLines("Note template test/Plain has no BoxBase: note skipped"), 2);
    const auto boxes = notes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1]->lane, 2);
    EXPECT_FLOAT_EQ(boxes[1]->object().localPosition().y, spawnHeight(0.5f, 1, 1))
        << "placed as its group's first note, not level with the earlier group";
    EXPECT_EQ(controller->lastBoxTransform.get(), &boxes[1]->object());
    EXPECT_EQ(objectsMade(), 2u) << "an object without a note is not kept";
}

TEST_F(SpawnObjectTest, AMissingTemplateSkipsTheNote) {
    prepare({{noteRow(0, 0, true)}, {noteRow(1, 1, true, 1.0f)}});
    controller->boxSquareTemplate = nullptr;
    spawn(0);
    EXPECT_EQ(errorLines("Note template missing: note skipped"), 1);
    EXPECT_TRUE(notes().empty());
    // A skipped row takes no number, so the next note that does spawn is number 1.
    EXPECT_EQ(controller->boxCount, 0);
    spawn(1);
    ASSERT_EQ(notes().size(), 1u) << "the long template is still there";
    EXPECT_EQ(notes()[0]->boxID, 1);
}

TEST_F(SpawnObjectTest, NotesUseTheLanesTheSceneHas) {
    prepare({{noteRow(0, 0, true), noteRow(0, 1, true), noteRow(0, 2, true), noteRow(0, 3, false)}});
    controller->defaulBoxPos.resize(2);
    spawn(0);
    const auto boxes = notes();
    ASSERT_EQ(boxes.size(), 4u);
    // Lanes past the end are held to the last one, not wrapped: with two lanes left, ids 2 and 3
    // both go to lane 1, where 2 % 2 would have given 0.
    const std::vector<int> lanes = {0, 1, 1, 1};
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_EQ(boxes[i]->lane, lanes[i]) << i;
        EXPECT_FLOAT_EQ(boxes[i]->object().localPosition().x, kLaneX[static_cast<std::size_t>(lanes[i])]) << i;
        EXPECT_EQ(boxes[i]->animIndex, static_cast<int>(i)) << "the singing keeps the chart's direction";
    }
}

TEST_F(SpawnObjectTest, WithoutALaneTransformTheNoteIsSkippedWithALogLine) {
    prepare({{noteRow(0, 2, true)}, {noteRow(1, 1, true)}, {noteRow(2, 0, true)}});
    // The list keeps its length and just the handle goes empty, so the row still resolves to lane
    // 2 instead of being moved to another.
    engine.destroyNow(controller->defaulBoxPos[2].get());
    spawn(0);
    EXPECT_EQ(errorLines("No lane to place note 2 in: note skipped"), 1) << "its own lane is gone";
    engine.destroyNow(controller->defaulBoxPos[0].get());
    spawn(1);
    EXPECT_EQ(errorLines("No lane to place note 1 in: note skipped"), 1) << "lane 0, the spawn height, is gone";
    controller->defaulBoxPos.clear();
    spawn(2);
    EXPECT_EQ(errorLines("No lane to place note 0 in: note skipped"), 1) << "no lanes at all";
    EXPECT_EQ(objectsMade(), 0u);
    EXPECT_EQ(controller->boxCount, 0);
}

class SpawnResetTest : public test::SpawnFixture, public testing::WithParamInterface<bool> {};

TEST_P(SpawnResetTest, ResetBoxesFreesOrDestroysEveryNoteAndRewindsTheClocks) {
    const bool destroy = GetParam();
    // Fills the pools in different ways: a short note, a long one, a star note from its own
    // template, and a plain note whose tag has no template and which therefore comes from the
    // standard short pool.
    prepare({{noteRow(0, 0, true), noteRow(0, 1, true, 1.0f), taggedRow(0, 2, true, "star"),
              taggedRow(0, 3, true, "plain")}, {noteRow(1, 0, true)}});
    useMapping().listNoteTemplate = {{2, "star", noteTemplate("StarShort"), nullptr, false, 0}};
    spawn(0);
    ASSERT_EQ(notes().size(), 4u);
    // These handles read false once their object is destroyed, so the same list can check both
    // ways of resetting.
    std::vector<eng::Ref<eng::SceneObject>> made;
    for (auto* box : notes()) made.emplace_back(&box->object());
    controller->boxNumPool.AddUsed(engine.createObject("Number"));
    controller->touchEffectPool.AddUsed(engine.createObject("Effect"));
    controller->listHoldingBox = {made[1]};
    controller->boxsContainer->setLocalPosition({0, -12, 0});
    controller->currentTimeMusic = 6;
    controller->timeScroll = 2;
    controller->boxInScreenCount = 3;
    controller->boxPassCount = 1;

    controller->ResetBoxes(destroy);
    for (const auto& obj : made) {
        if (destroy) {
            EXPECT_FALSE(obj);
        } else {
            ASSERT_TRUE(obj);
            EXPECT_FALSE(obj->activeSelf());
        }
    }
    // Two, because the plain note went back to the standard short pool along with the untagged
    // one; its own tag pool stays at 0.
    const std::size_t freeShort = destroy ? 0 : 2;
    const std::size_t freeOne = destroy ? 0 : 1;
    const std::vector<std::pair<const tap::ObjectPool*, std::size_t>> pools = {
        {&controller->boxSquarePool, freeShort},
        {&controller->boxSquareLongPool, freeOne},
        {&controller->boxNumPool, freeOne},
        {&controller->GetTagPool("star"), freeOne},
        {&controller->GetTagPool("plain"), 0}};
    for (const auto& [pool, free] : pools) {
        EXPECT_EQ(pool->usedCount(), 0u);
        EXPECT_EQ(pool->freeCount(), free);
    }
    EXPECT_EQ(controller->specialBoxPoolHash.size(), 2u) << "the tag pools stay registered";
    // The touch effects are not part of the reset: the object added above stays in use.
    EXPECT_EQ(controller->touchEffectPool.usedCount(), 1u);
    EXPECT_EQ(controller->currentTimeMusic, 0);
    EXPECT_EQ(controller->timeScroll, 0);
    EXPECT_EQ(controller->boxInScreenCount, 0);
    EXPECT_EQ(controller->boxPassCount, 0);
    EXPECT_EQ(controller->boxCount, 0);
    EXPECT_EQ(controller->boxsContainer->localPosition(), (eng::Vec3{0, 0, 0}));
    EXPECT_TRUE(controller->listHoldingBox.empty());
    // The reset does not clear lastBox: a released note still exists and is found through it,
    // while a destroyed one leaves it empty.
    EXPECT_EQ(static_cast<bool>(controller->lastBox), !destroy) << "a weak handle";

    // The chart position is not rewound: the call brings the second group's single note, not the
    // first group's four.
    spawn(1);
    ASSERT_EQ(notes().size(), 1u);
    EXPECT_EQ(notes()[0]->boxID, 1) << "counted from the start again";
    // After a release the four objects remain and a free short one is taken; after destroying, the
    // container was empty and holds just the new note.
    EXPECT_EQ(objectsMade(), destroy ? 1u : 4u) << "released notes are reused, destroyed ones made anew";
}

INSTANTIATE_TEST_SUITE_P(ReleaseOrDestroy, SpawnResetTest, testing::Bool());

} // namespace
