/*
 * Loads the game's own content and a content pack, and checks that the templates hold the
 * references, sprite counts and lane positions listed here. No battle runs: a test instantiates a
 * template in a headless engine and reads its component fields without stepping a frame. The
 * content folder is found from the path of this source file, so the tests need the source tree in
 * place, while the engine's data and the pack cache go to a temporary folder.
 */
#include "battle/BattleComponents.h"
#include "battle/BoxBase.h"
#include "battle/TextScoreBonusEffect.h"
#include "battle/TouchEffect.h"
#include "content/MapData.h"
#include "engine/AssetPack.h"
#include "core/ImageAnimate.h"
#include "engine/Content.h"
#include "engine/Engine.h"
#include "engine/EngineComponents.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"

#include "engine/CallLog.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace test {
namespace {

// The generated demo content, read from the game's content folder.
class SetupDemoTemplatesTest : public ::testing::Test {
protected:
    SetupDemoTemplatesTest() : engine(config()) {
        // The static initialiser runs once per process although the fixture is built for every
        // test. The comma expression makes both registrations and then yields true.
        static const bool registered = (eng::registerEngineComponents(), tap::registerBattleComponents(), true);
        (void)registered;
    }

    eng::EngineConfig config() const {
        eng::EngineConfig c = headless();
        // Three parents lead from tests/battle/SetupDemoTemplatesTest.cpp to battle, then tests,
        // then the project root that holds assets.
        c.contentRoot = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "assets";
        c.dataDir = data.path();
        return c;
    }

    // Gives null when the template does not load, so callers assert on the result before using it.
    eng::SceneObject* build(const std::string& path) {
        const auto t = engine.content().loadTemplate(path);
        return t ? t->instantiate(engine) : nullptr;
    }

    // Must stay declared before the engine: config() reads its path while the engine is being
    // constructed, and members are destroyed in reverse order, so the folder outlives the engine.
    TempFolder data;
    eng::Engine engine;
};

TEST_F(SetupDemoTemplatesTest, EveryInGameMapCarriesTheNoteTemplatesAndARatingPopup) {
    for (const char* id : {"tutorial", "neon_alley", "paper_moon", "static_heart"}) {
        SCOPED_TRACE(id);
        eng::SceneObject* root = build(std::string("maps/") + id);
        // A failed ASSERT leaves the whole test, so the ids after it go unchecked. The trace names
        // the id that failed.
        ASSERT_TRUE(root);
        const tap::MapData* map = root->get<tap::MapData>();
        ASSERT_TRUE(map);
        EXPECT_TRUE(map->tapArea && map->shortNote && map->longNote && map->tapEffect);
        // The cast gives null both for an empty reference and for a component of another type, so
        // one assertion covers both.
        const auto* popup = dynamic_cast<tap::TextScoreBonusEffect*>(map->textScoreBonusEffect.get());
        ASSERT_TRUE(popup);
        EXPECT_TRUE(popup->gTextPerfect && popup->gTextGood && popup->gTextCool && popup->gTextBad);
        EXPECT_TRUE(popup->mainText);
    }
}

TEST_F(SetupDemoTemplatesTest, PackMapsUseTheGamesNoteTemplates) {
    // The packs folder sits beside assets, hence the step up from the content root.
    const std::filesystem::path zip = config().contentRoot.parent_path() / "packs" / "week2.zip";
    const auto pack = eng::AssetPack::mount(engine.content(), "week2", zip, data / "cache");
    ASSERT_TRUE(pack);
    for (const char* id : {"rooftop_run", "last_signal"}) {
        SCOPED_TRACE(id);
        // Loaded through the mounted pack and not through the engine's content, since these maps
        // belong to the pack.
        const auto t = pack->loadTemplate(std::string("maps/") + id);
        ASSERT_TRUE(t);
        const tap::MapData* map = t->instantiate(engine)->get<tap::MapData>();
        ASSERT_TRUE(map);
        EXPECT_TRUE(map->tapArea && map->shortNote && map->longNote && map->tapEffect);
        EXPECT_TRUE(map->textScoreBonusEffect);
    }
}

TEST_F(SetupDemoTemplatesTest, TheTapLineHasOnePressAnimationPerLaneInLaneOrder) {
    eng::SceneObject* line = build("notes/TapArea");
    ASSERT_TRUE(line);
    const std::vector<tap::ImageAnimate*> presses = line->getAllInChildren<tap::ImageAnimate>(true);
    ASSERT_EQ(presses.size(), 4u);
    // Lane centres from left to right, 1.6 apart. The index ties each animation to its lane, so
    // the right positions in another order also fail.
    const float xs[] = {-2.4f, -0.8f, 0.8f, 2.4f};
    for (std::size_t i = 0; i < presses.size(); ++i) {
        EXPECT_NEAR(presses[i]->object().worldPosition().x, xs[i], 1e-4f);
        EXPECT_EQ(presses[i]->spriteList.size(), 2u);
        EXPECT_FALSE(presses[i]->autoPlay);
    }
}

TEST_F(SetupDemoTemplatesTest, NotesAndHitEffectHaveTheirLaneArt) {
    eng::SceneObject* shortNote = build("notes/ShortNote");
    ASSERT_TRUE(shortNote);
    const tap::BoxBase* box = shortNote->get<tap::BoxBase>();
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->icon);
    // One sprite per lane, with a second set of the same size for the opponent.
    EXPECT_EQ(box->iconSpriteList.size(), 4u);
    EXPECT_EQ(box->iconSpriteListOpponent.size(), 4u);

    eng::SceneObject* longNote = build("notes/LongNote");
    ASSERT_TRUE(longNote);
    const tap::BoxBase* hold = longNote->get<tap::BoxBase>();
    ASSERT_TRUE(hold);
    // A hold note needs its icon, its line and the line's end, and the next check asks the same of
    // the cloned line.
    EXPECT_TRUE(hold->icon && hold->lineObj && hold->line && hold->lineEnd);
    EXPECT_TRUE(hold->cloneLineObj && hold->lineClone && hold->lineCloneEnd);
    EXPECT_EQ(hold->lineSpriteList.size(), 4u);
    EXPECT_EQ(hold->lineEndSpriteList.size(), 4u);

    eng::SceneObject* effect = build("notes/TapEffect");
    ASSERT_TRUE(effect);
    const tap::TouchEffect* touch = effect->get<tap::TouchEffect>();
    ASSERT_TRUE(touch);
    EXPECT_TRUE(touch->particle);
    EXPECT_EQ(touch->colorLane.size(), 4u);
}

} // namespace
} // namespace test
