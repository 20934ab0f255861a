/*
 * Drives the level selection through its whole life: waking with defaults, starting a run in each
 * mode, reacting to a configuration reload, taking over event songs from a second controller, and
 * preloading a week's map. Tests write small catalogues first and then load a scene whose
 * controller reads them, so the order of those two steps matters. Runs are started from
 * deliberately dirty state to show which fields a start resets. The preload tests advance engine
 * time to look at the routine before and after its delay.
 */
#include "SongsFixture.h"

#include "core/RemoteConfigEvents.h"
#include "core/SongCatalogue.h"
#include "core/SongData.h"
#include "platform/FakeServices.h"

namespace {

using Mode = tap::LevelController::GameMode;
using Difficulty = tap::LevelController::DifficultMode;

class SongsLevelControllerTest : public test::SongsTest {
protected:
    // Weeks after the build: a, b in 0; c in 1; d in 2.
    void loadMenu() {
        // Written before the scene is loaded, because the controller builds its song list from
        // this file as it wakes.
        writeCatalogue("Songs", {{"a", 0}, {"b", 0}, {"c", 1}, {"d", 2}});
        loadLevelScene("Menu", "data/Songs");
    }

    // Leaves every field that a start resets at a value it must not keep.
    void dirtyRun() {
        tap::LevelController& l = level();
        l.numRevival = 2;
        l.currentScore = 100;
        l.weekScore = 50;
        l.scoreWeek = 1;
        l.isSwapCharacter = true;
    }

    void expectFreshRun() {
        tap::LevelController& l = level();
        EXPECT_EQ(l.numRevival, 0);
        EXPECT_EQ(l.currentScore, 0);
        EXPECT_EQ(l.weekScore, 0);
        // A start sets -1, which differs from the 0 that scoreWeek has after waking.
        EXPECT_EQ(l.scoreWeek, -1);
    }
};

TEST_F(SongsLevelControllerTest, WakingKeepsItAcrossScenesWithTheDefaults) {
    // Installed before the scene loads, so that the event sent during the controller's wake
    // reaches the fake analytics.
    const platform::FakeServices fakes = platform::installFakeServices(*engine);
    // Also set before the load, since waking copies it into gameDifficultMode: 2 gives hard. The
    // fixture restores the constants afterwards.
    tap::GameConstants::defaultDifficultyMode = 2;
    loadLevelScene("Menu", std::string(tap::SongCatalogue::kPath));
    tap::LevelController& l = level();
    EXPECT_EQ(l.object().scene(), &engine->persistentScene());
    // The shipped catalogue lists its weeks in order, so the list keeps the catalogue's order.
    EXPECT_EQ(ids(l.listSong), ids(tap::SongCatalogue::load(engine->content())->listSong));
    EXPECT_EQ(l.gameMode, Mode::StoryMode);
    EXPECT_EQ(l.gameDifficultMode, Difficulty::hard);
    EXPECT_EQ(l.currentSongId, 0);
    EXPECT_EQ(l.scoreWeek, 0);
    EXPECT_EQ(fakes.analytics->lines(), (std::vector<std::string>{R"({"event":"initialize"})"}));

    engine->scenes().add("Game", [](eng::Engine&) {});
    engine->scenes().load("Game");
    engine->step();
    EXPECT_EQ(tap::LevelController::ins.get(), &l);
}

TEST_F(SongsLevelControllerTest, StartsInEachMode) {
    loadMenu();
    tap::LevelController& l = level();

    dirtyRun();
    // Week 1 holds only c, so a story start must select c although the id passed is d.
    l.currentWeek = 1;
    l.StartGame(Mode::StoryMode, "d", true);
    EXPECT_EQ(l.gameMode, Mode::StoryMode);
    EXPECT_EQ(l.GetCurrentSong()->id, "c") << "the first song of the current week, whatever the id";
    EXPECT_TRUE(l.isTryWeek);
    EXPECT_FALSE(l.isSwapCharacter);
    expectFreshRun();

    dirtyRun();
    l.StartGame(Mode::FreePlay, "d", false);
    EXPECT_EQ(l.gameMode, Mode::FreePlay);
    EXPECT_EQ(l.GetCurrentSong()->id, "d");
    // currentWeek was 1 from the start above; free play looks up d by its id and moves the week to
    // 2.
    EXPECT_EQ(l.currentWeek, 2) << "the song's week";
    EXPECT_FALSE(l.isTryWeek);
    EXPECT_TRUE(l.isSwapCharacter) << "free play keeps the player's side";
    expectFreshRun();
}

TEST_F(SongsLevelControllerTest, AnEventStartFindsTheSongOfTheCurrentWeek) {
    writeCatalogue("Songs", {{"a", 0}});
    // One song used in two weeks of the event.
    writeCatalogue("Spring", {{"e1", 0}, {"e2", 1}, {"e1", 1}});
    loadLevelScene("Menu", "data/Songs", "data/Spring");
    tap::LevelController& l = level();
    l.gameMode = Mode::EventMode;
    // The mode has to be set first, because the list is rebuilt from the data that belongs to the
    // current mode.
    l.UpdateListSong();
    dirtyRun();
    l.currentWeek = 1;
    l.StartGame(Mode::EventMode, "ignored", false);
    // The event list is e1 (week 0), e2 (week 1), e1 (week 1), so the first song of week 1 is at
    // index 1.
    EXPECT_EQ(l.currentSongId, 1);

    // Reaching the shared song through its second week.
    l.eventSongData->listSong[1]->week = 5;
    l.StartGame(Mode::EventMode, "", false);
    EXPECT_EQ(l.currentSongId, 2);
    EXPECT_FALSE(l.isSwapCharacter);
    expectFreshRun();
}

TEST_F(SongsLevelControllerTest, AnUnknownIdSelectsTheFirstSongAndLogs) {
    loadMenu();
    // Starts away from 0, so that the fall back to the first song is visible.
    level().currentSongId = 3;
    level().StartGame(Mode::FreePlay, "nope", false);
    EXPECT_TRUE(logged(eng::LogLevel::Error, "Can not find level id nope"));
    EXPECT_EQ(level().currentSongId, 0);
    EXPECT_EQ(level().currentWeek, 0);
}

TEST_F(SongsLevelControllerTest, AStartOfAnEmptyWeekDoesNothing) {
    loadMenu();
    level().currentSongId = 2;
    level().currentWeek = 7;
    level().StartGame(Mode::StoryMode, "a", true);
    EXPECT_TRUE(engine->log().contains("[LevelController] Can not start week 7: it has no songs"));
    EXPECT_EQ(level().currentSongId, 2);
    // The call passed true, so the false here shows that the start gave up before it changed the
    // state of the run.
    EXPECT_FALSE(level().isTryWeek);

    // The list has 4 songs, so 9 is out of range; GetCurrentSong answers null and logs instead of
    // reading past the end.
    level().currentSongId = 9;
    EXPECT_EQ(level().GetCurrentSong(), nullptr);
    EXPECT_TRUE(engine->log().contains("[LevelController] No current song: index 9 of a list of 4"));
}

TEST_F(SongsLevelControllerTest, AReloadSetsTheDefaultDifficultyAgain) {
    loadMenu();
    EXPECT_EQ(level().gameDifficultMode, Difficulty::normal);
    // A choice made before the reload is overwritten by the default, even though the default
    // itself has not changed.
    level().gameDifficultMode = Difficulty::hard;
    tap::RemoteConfigEvents::onRemoteConfigLoad.emit();
    EXPECT_EQ(level().gameDifficultMode, Difficulty::normal);

    tap::GameConstants::defaultDifficultyMode = 0;
    tap::RemoteConfigEvents::onRemoteConfigLoad.emit();
    EXPECT_EQ(level().gameDifficultMode, Difficulty::easy);
}

TEST_F(SongsLevelControllerTest, ASecondOneInAnEventSceneHandsOverItsEventSongs) {
    loadMenu();
    eng::Ref<tap::LevelController> kept = tap::LevelController::ins;
    writeCatalogue("Spring", {{"e1", 0}});
    loadLevelScene("Event", "data/Songs", "data/Spring");

    // The second controller finds the first one registered, passes it the event data and removes
    // itself, so one controller remains and nothing is logged.
    EXPECT_EQ(tap::LevelController::ins, kept);
    ASSERT_NE(kept->eventSongData, nullptr);
    EXPECT_EQ(ids(kept->eventSongData->listSong), (std::vector<std::string>{"e1"}));
    EXPECT_EQ(engine->findAll<tap::LevelController>().size(), 1u);
    EXPECT_EQ(engine->log().count("[LevelController]"), 0);

    // An event scene without event songs leaves the data it has.
    loadLevelScene("Plain", "data/Songs");
    EXPECT_EQ(ids(kept->eventSongData->listSong), (std::vector<std::string>{"e1"}));
    EXPECT_EQ(engine->findAll<tap::LevelController>().size(), 1u);
}

TEST_F(SongsLevelControllerTest, TheInstanceReadsNoneOnceDestroyed) {
    loadMenu();
    engine->destroy(&level().object());
    engine->step();
    EXPECT_FALSE(tap::LevelController::ins);

    // The reload no longer reaches it, and a new one takes its place.
    tap::RemoteConfigEvents::onRemoteConfigLoad.emit();
    loadLevelScene("Again", "data/Songs");
    EXPECT_TRUE(tap::LevelController::ins);
}

class SongsMapPreloadTest : public SongsLevelControllerTest {
protected:
    void SetUp() override {
        // Three outcomes, one per week: a map that loads, a map with no content, and a song marked
        // as outside the build.
        writeData("data/Songs", eng::Json::parse(R"({"listSong": [
            {"id": "inBuild", "week": 0},
            {"id": "missing", "week": 1},
            {"id": "inPack", "week": 2, "isIncludeInBuild": false}
        ]})"));
        engine->content().addTemplate("maps/inBuild", eng::Json{{"name", "Map"}});
        // This map does exist, so an empty result for week 2 comes from the song's flag and not
        // from missing content.
        engine->content().addTemplate("maps/inPack", eng::Json{{"name", "PackMap"}});
        loadLevelScene("Weeks", "data/Songs");
    }

    void preload(int week) {
        // Set before the call, because LoadMapData picks the first song of currentWeek.
        level().currentWeek = week;
        level().LoadMapData();
    }
};

TEST_F(SongsMapPreloadTest, TheMapOfTheWeeksFirstSongIsLoadedAfterASecond) {
    preload(0);
    // 0.9 s is still inside the one second delay; the 0.2 s below brings the total to 1.1 s, and
    // the two extra frames let the load finish.
    engine->stepFor(0.9);
    EXPECT_EQ(level().mapPreload, nullptr);
    EXPECT_TRUE(level().mapPreloadRoutine.running());

    engine->stepFor(0.2);
    engine->step(2);
    ASSERT_NE(level().mapPreload, nullptr);
    EXPECT_EQ(level().mapPreload->path(), "maps/inBuild");
    EXPECT_EQ(level().mapPreloadId, "inBuild");
    EXPECT_FALSE(level().mapPreloadRoutine.running());
}

TEST_F(SongsMapPreloadTest, NothingIsKeptForAMissingMapOrASongOfAPack) {
    for (const int week : {1, 2}) {
        SCOPED_TRACE(week);
        // Each round first loads the map of week 0, so that there is something for the next
        // preload to clear.
        preload(0);
        engine->stepFor(1.5);
        ASSERT_NE(level().mapPreload, nullptr);

        preload(week);
        EXPECT_EQ(level().mapPreload, nullptr) << "cleared at once";
        EXPECT_EQ(level().mapPreloadId, "");
        engine->stepFor(1.5);
        EXPECT_EQ(level().mapPreload, nullptr);
        EXPECT_EQ(level().mapPreloadId, "");
    }
    EXPECT_TRUE(engine->log().contains("Content not found: maps/missing"));
}

TEST_F(SongsMapPreloadTest, ANewPreloadStopsTheOneRunning) {
    preload(0);
    engine->stepFor(0.5);
    preload(1);
    // By now 2 s have passed since the first preload began, enough for it to have stored its map,
    // so the null shows that the second call stopped it.
    engine->stepFor(1.5);
    EXPECT_EQ(level().mapPreload, nullptr);

    preload(5);
    // With no song there is no map to wait for, so the call logs and leaves no routine running.
    EXPECT_TRUE(engine->log().contains("[LevelController] No map to preload: week 5 has no songs"));
    EXPECT_FALSE(level().mapPreloadRoutine.running());
}

} // namespace
