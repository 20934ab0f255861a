// The maps and singers the stage preview shows, as the demo generator wrote them.
#include "battle/BattleComponents.h"
#include "content/Character.h"
#include "content/MapData.h"
#include "engine/Animator.h"
#include "engine/AssetPack.h"
#include "engine/AudioSystem.h"
#include "engine/Content.h"
#include "engine/Engine.h"
#include "engine/JsonNode.h"
#include "engine/Log.h"
#include "engine/SpriteRenderer.h"
#include "engine/Template.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Every parameter a singer's animator offers the Character.
std::vector<std::string> singerParameters() {
    std::vector<std::string> names{"Idle", "IdleSpeed"};
    // Five prefixes with the digits 0 to 7 give 40 names, from "Sing0" to "SingLongSpeed7", and 42
    // with the two idle ones.
    for (const char* prefix : {"Sing", "SingLongStart", "SingLongEnd", "MissNote", "SingLongSpeed"})
        for (int d = 0; d < 8; ++d) names.push_back(prefix + std::to_string(d));
    return names;
}

// Fails the running test once for each captured warning or error, with its text, and returns how
// many there were. ADD_FAILURE does not stop the function, so one bad line does not hide the next.
int problems(const eng::LogCapture& log) {
    int n = 0;
    for (const eng::LogLine& line : log.lines())
        if (line.level == eng::LogLevel::Warning || line.level == eng::LogLevel::Error) {
            ADD_FAILURE() << line.text;
            ++n;
        }
    return n;
}

// The fatal checks guard the lines after them: the animator before its parameters are asked for,
// the foot before its name. They return from this helper only, so the calling test runs on to its
// next line.
void expectSinger(const tap::Character& c) {
    ASSERT_TRUE(c.animator);
    for (const std::string& p : singerParameters()) EXPECT_TRUE(c.animator->hasParameter(p)) << p;
    EXPECT_TRUE(c.idleClip);
    // One hold clip for each digit that singerParameters() appends; a list of another length fails
    // here before its entries are looked at.
    ASSERT_EQ(c.singLongClip.size(), 8u);
    for (const auto& clip : c.singLongClip) EXPECT_TRUE(clip);
    EXPECT_TRUE(c.icon);
    EXPECT_TRUE(c.iconDie);
    ASSERT_TRUE(c.footTranform);
    EXPECT_EQ(c.footTranform->name(), "foot");
    EXPECT_TRUE(c.object().get<eng::SpriteRenderer>()->sprite());
}

class StagePreviewMapsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The templates name their components by type, so the types have to be registered before a
        // test instantiates a map or a singer.
        tap::registerBattleComponents();
        eng::installAudio(engine);
    }
    eng::Engine engine;
};

// Every song of the catalogue: the map inside the game or in its week's pack carries the
// stage, the three singers wired to the MapData, the battle's settings and, for pack
// songs, the charts and the music.
TEST_F(StagePreviewMapsTest, EverySongsMapStandsItsThreeSingersOnItsStage) {
    const auto catalogue = engine.content().loadData("data/SongData");
    ASSERT_TRUE(catalogue);
    const test::TempFolder cache;
    // Holds the mounted packs until the test ends, since a pack mounted for one song also serves
    // later songs of the same week. Declared after `cache`, so the packs are let go before the
    // folder object is destroyed.
    std::vector<std::shared_ptr<eng::AssetPack>> packs;
    std::set<std::string> mounted;
    for (const eng::JsonNode& song : eng::JsonNode(catalogue->json)["listSong"].items()) {
        const std::string id = song["id"].textOr();
        const bool inBuild = song["isIncludeInBuild"].asBool();
        SCOPED_TRACE(id);
        // The week goes into the set only for pack songs, because && stops at a song inside the
        // game. insert().second is true the first time, so with two pack songs of week "w1" the
        // first mounts the pack and the second goes straight on to loading its map.
        if (const std::string week = song["weekId"].textOr(); !inBuild && mounted.insert(week).second) {
            const auto packFile = engine.content().baseRoot().parent_path() / "packs" / (week + ".zip");
            packs.push_back(eng::AssetPack::mount(engine.content(), week, packFile, cache.path()));
            ASSERT_TRUE(packs.back()) << packFile;
        }
        eng::LogCapture log;
        const auto map = engine.content().loadTemplate("maps/" + id);
        ASSERT_TRUE(map);
        eng::SceneObject* root = map->instantiate(engine);
        ASSERT_TRUE(root);
        EXPECT_EQ(problems(log), 0);
        ASSERT_TRUE(root->findChild("Stage"));
        const auto* data = root->get<tap::MapData>();
        ASSERT_TRUE(data);
        ASSERT_TRUE(data->myPlayer && data->opPlayer && data->girlFriendPlayer);
        EXPECT_TRUE(data->myPlayer->isHeroTemplate);
        EXPECT_FALSE(data->opPlayer->isHeroTemplate || data->girlFriendPlayer->isHeroTemplate);
        for (const tap::Character* c : {&*data->myPlayer, &*data->opPlayer, &*data->girlFriendPlayer}) {
            SCOPED_TRACE(c->object().name());
            expectSinger(*c);
        }
        // The player right, the opponent left, the girlfriend between them and behind.
        EXPECT_GT(data->myPlayer->GetFootPosition().x, 0);
        EXPECT_LT(data->opPlayer->GetFootPosition().x, 0);
        EXPECT_GT(data->girlFriendPlayer->GetFootPosition().y, data->myPlayer->GetFootPosition().y);
        EXPECT_LT(data->girlFriendPlayer->GetSortingOrder(), data->myPlayer->GetSortingOrder());
        EXPECT_GT(data->enemyDamage, 0);
        EXPECT_LT(data->enemyDamage, 0.5f);
        EXPECT_EQ(data->maxHealth, 0);
        EXPECT_TRUE(data->isAllowChangeCharacter && data->isAllowSwapPosition);
        // A pack song has three charts and both tracks, while a song inside the game must have
        // none of them on its map.
        EXPECT_EQ(data->noteDatas.size(), inBuild ? 0u : 3u);
        EXPECT_EQ(bool(data->musicInst), !inBuild);
        EXPECT_EQ(bool(data->musicVoice), !inBuild);
        engine.destroy(root);
    }
    // Without a pack song the mounting branch would never run and the loop could still pass.
    EXPECT_FALSE(mounted.empty()) << "the catalogue has pack songs";
}

// Each singer on its own, as the pickers will show it: its controller answers every call
// of the Character with the state drawn for it, and returns to the bob afterwards.
TEST_F(StagePreviewMapsTest, EverySingerSingsHoldsMissesAndBobsToTheBeat) {
    struct Step {
        const char* what;
        // Null means no command: the loop lets 0.6 s pass instead of one frame. The lambdas
        // capture nothing, so they convert to plain function pointers.
        void (*call)(tap::Character&);
        const char* state;
    };
    // Order matters, as the steps run on the same singer and each starts in the state the last one
    // left: the release of 1 needs the hold of 1 before it, and it lands in "Sing1", not in
    // "Idle".
    const Step steps[] = {
        {"sing left", [](tap::Character& c) { c.Sing(0); }, "Sing0"},
        {"back to the bob", nullptr, "Idle"},
        {"alternative up", [](tap::Character& c) { c.Sing(6); }, "Sing6"},
        {"hold down", [](tap::Character& c) { c.SingLongStart(1); }, "SingLong1"},
        {"release", [](tap::Character& c) { c.SingLongEnd(1); }, "Sing1"},
        {"miss right", [](tap::Character& c) { c.MissNote(3); }, "Miss3"},
        {"back again", nullptr, "Idle"},
    };
    for (const char* id : {"kit", "juno", "bram", "velvet", "rook"}) {
        SCOPED_TRACE(id);
        eng::LogCapture log;
        const auto tmpl = engine.content().loadTemplate(std::string("chars/") + id);
        ASSERT_TRUE(tmpl);
        eng::SceneObject* root = tmpl->instantiate(engine);
        engine.step();
        auto* c = root->get<tap::Character>();
        ASSERT_TRUE(c);
        expectSinger(*c);
        EXPECT_EQ(c->isHeroTemplate, std::string(id) == "kit");
        EXPECT_EQ(c->animator->currentState(), "Idle");
        for (const Step& s : steps) {
            SCOPED_TRACE(s.what);
            if (s.call) {
                s.call(*c);
                engine.step();
            } else {
                // Long enough for a sung or missed note to run out and the animator to fall back
                // to "Idle" by itself.
                engine.stepFor(0.6);
            }
            EXPECT_EQ(c->animator->currentState(), s.state);
        }
        // One bob and one hold loop to a beat: 120 bpm is two a second.
        c->Idle(120);
        EXPECT_FLOAT_EQ(c->animator->getFloat("IdleSpeed"), 2);
        EXPECT_FLOAT_EQ(c->animator->getFloat("SingLongSpeed5"), 2);
        EXPECT_EQ(problems(log), 0);
        engine.destroy(root);
    }
}

} // namespace
