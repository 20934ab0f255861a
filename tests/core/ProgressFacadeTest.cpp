/*
 * Checks how a scene's GameStatic facade gets its fields, how GameStatic::ins follows the scenes,
 * and how starts are counted. A test edits the JSON of the menu before launching, since the fields
 * are filled while the scene is built, and then reads them through facade(). Launches within one
 * test share a data folder, so the stored launch count carries on from one engine to the next.
 */
#include "ProgressFixture.h"

#include "core/PlayCounter.h"
#include "core/SongCatalogue.h"
#include "core/SongData.h"

#include <algorithm>

namespace {

using tap::GameStatic;

class ProgressFacadeTest : public test::ProgressTest {
protected:
    // A battle scene: its own facade, with none of the menu's references.
    static std::vector<eng::Json> gameScene() {
        return {eng::Json{{"name", "Game"}, {"components", eng::Json::array({eng::Json{{"type", "GameStatic"}}})}}};
    }
};

TEST_F(ProgressFacadeTest, TheSceneSetsTheFacadesFields) {
    auto menu = menuRoots({.withList = true});
    facadeFields(menu)["currentScreen"] = "GAME_SCREEN";
    launchWith(menu);
    ASSERT_TRUE(facade().songData);
    // The expected size comes from loading the catalogue separately, so the test holds when songs
    // are added to it.
    EXPECT_EQ(facade().songData->listSong.size(), tap::SongCatalogue::load(engine->content())->listSong.size());
    EXPECT_EQ(facade().currentScreen, GameStatic::ScreenType::GAME_SCREEN);
    EXPECT_EQ(facade().listSongController.get(),
              engine->activeScene().find("Menu/List")->get<test::CountingSongList>());
    EXPECT_FALSE(facade().gameController);

    launch();
    EXPECT_EQ(facade().currentScreen, GameStatic::ScreenType::MAIN_MENU_SCREEN);
}

TEST_F(ProgressFacadeTest, AListObjectWithoutASongListIsReportedAndLeftUnset) {
    auto menu = menuRoots({});
    // "#" is the template's root, here Menu, which has children but no component that is a song
    // list.
    facadeFields(menu)["listSongController"] = "#";
    launchWith(menu);
    EXPECT_TRUE(engine->log().contains("listSongController of Menu/Progress"));
    EXPECT_FALSE(facade().listSongController);
}

TEST_F(ProgressFacadeTest, TheLevelSelectionWakesFirstWhereverItSitsInTheScene) {
    auto menu = menuRoots({});
    // Menu now comes before Level. The setup pass needs the level selection's list, so a stored
    // version of 16 shows that the list was ready in time.
    std::reverse(menu.begin(), menu.end());
    launchWith(menu);
    EXPECT_TRUE(facade().isSongUnlock("tutorial"));
    EXPECT_EQ(settings().getInt("setup_song_data_version"), 16);
}

TEST_F(ProgressFacadeTest, EachFacadeThatStartsCountsALaunch) {
    launch();
    EXPECT_EQ(tap::PlayCounter::GetPlayGameCount(), 1);
    engine->step(10);
    EXPECT_EQ(tap::PlayCounter::GetPlayGameCount(), 1) << "once per start, not per frame";

    // A facade counts even when its scene is loaded into a running engine, not only on a new
    // launch.
    addScene("Game", gameScene());
    engine->scenes().load("Game");
    engine->step(2);
    EXPECT_EQ(tap::PlayCounter::GetPlayGameCount(), 2);

    launch({.withFacade = false});
    EXPECT_EQ(tap::PlayCounter::GetPlayGameCount(), 2);
    launch();
    EXPECT_EQ(settings().getInt("number_time_play_game"), 3);
}

TEST_F(ProgressFacadeTest, TheLatestFacadeToWakeIsTheOneReachedAndNoneOnceItsSceneIsGone) {
    launch();
    // A Ref turns false once its object is gone, so it can still be tested after the scene change,
    // where a raw pointer would dangle.
    eng::Ref<GameStatic> menuFacade = GameStatic::ins;
    ASSERT_TRUE(menuFacade);
    EXPECT_EQ(menuFacade->songData->listSong.size(), tap::SongCatalogue::load(engine->content())->listSong.size());

    addScene("Game", gameScene());
    // With no facade in this scene nothing overwrites ins, so it has to become unset when the Game
    // scene goes.
    addScene("Empty", {eng::Json{{"name", "Empty"}}});
    engine->scenes().load("Game");
    engine->step();
    EXPECT_FALSE(menuFacade) << "not kept across scene loads";
    ASSERT_TRUE(GameStatic::ins);
    EXPECT_EQ(&GameStatic::ins->object(), engine->activeScene().find("Game"));
    EXPECT_FALSE(GameStatic::ins->songData) << "each scene sets its own references";

    engine->scenes().load("Empty");
    engine->step();
    EXPECT_FALSE(GameStatic::ins);
    EXPECT_TRUE(tap::LevelController::ins) << "the level selection stays";
}

} // namespace
