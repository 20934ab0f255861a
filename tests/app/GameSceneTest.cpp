/*
 * Plays battles on the demo content without a window and checks how they end, then checks the
 * scene itself: its objects, its lane keys and its pause. The full runs go through play(), which
 * builds the engine, the services and the battle in that order, optionally adds an autoplayer, and
 * returns the end, the parsed summary and the number of touches. The layout tests stop once the
 * battle is ready and step single frames from there.
 */
#include "app/Autoplay.h"
#include "app/BattleSummary.h"
#include "app/CommandLine.h"
#include "app/GameScene.h"
#include "app/Startup.h"

#include "battle/DebugList.h"
#include "battle/GameController.h"
#include "battle/GameUI.h"
#include "battle/HealthBar.h"
#include "content/MapData.h"
#include "core/GameStatic.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "services/AdsManager.h"
#include "core/GameConstants.h"
#include "core/LevelController.h"
#include "core/Song.h"
#include "engine/Engine.h"
#include "engine/Json.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

namespace {

using End = app::BattleSummary::End;

// One headless battle on the demo content, run the way `tapline --headless --song` runs it.
class GameSceneRun : public ::testing::Test {
protected:
    // A battle that could not be played comes back with these defaults. End::None then fails the
    // caller's ASSERT on `end` before the empty `line` is read.
    struct Run {
        End end = End::None;
        eng::Json line;
        int touches = 0;
    };

    // The constants are static and would otherwise carry over into the next test of the process.
    ~GameSceneRun() override { tap::GameConstants::restoreDefaults(nullptr, nullptr); }

    eng::EngineConfig config() const {
        app::CommandLine cl;
        cl.dataDir = (tmp / "data").string();
        return app::engineConfig(cl, true);
    }

    // An empty `offsetMs` means that nobody touches, while 0 touches the notes when they are due.
    // The offset is in milliseconds but Autoplay takes seconds, so 80 becomes 0.08. A `limit` of 0
    // lets the battle run until the song or the health ends it.
    Run play(const std::string& song, const std::string& difficulty, std::optional<double> offsetMs,
             double limit = 0) {
        engine.emplace(config());
        app::installServices(*engine, {});
        auto failed = std::make_shared<bool>(false);
        Run run;
        if (!app::startBattle(*engine, song, difficulty, {.keyboardLanes = false}, failed)) {
            // ADD_FAILURE with a return stands in for ASSERT, which cannot be used in a function
            // that returns a value.
            ADD_FAILURE() << "no battle for " << song;
            return run;
        }
        // Declared outside the `if` so that the autoplayer lives through the whole run and can
        // still be asked for its touches afterwards.
        std::optional<app::Autoplay> autoplay;
        if (offsetMs) autoplay.emplace(*engine, *offsetMs / 1000);
        app::BattleSummary summary(song, difficulty);
        const tap::GameController* battle = summary.run(*engine, limit, *failed);
        if (!battle) {
            ADD_FAILURE() << "the battle of " << song << " could not be played";
            return run;
        }
        run.end = summary.end();
        std::string error;
        // The summary is parsed back from its text, so a line that is not valid JSON fails here,
        // before its fields are compared.
        EXPECT_TRUE(eng::parseJson(summary.json(*battle, engine->time().frameCount()), run.line, &error)) << error;
        run.touches = autoplay ? autoplay->touches() : 0;
        return run;
    }

    test::TempFolder tmp;
    std::optional<eng::Engine> engine;
};

struct PerfectCase {
    const char* song;
    const char* difficulty;
};

class GameScenePerfectPlayer : public GameSceneRun, public ::testing::WithParamInterface<PerfectCase> {};

// Every player note is touched on its due frame: the song ends with every note PERFECT.
TEST_P(GameScenePerfectPlayer, EndsTheSongWithEveryNotePerfect) {
    const PerfectCase c = GetParam();
    const Run run = play(c.song, c.difficulty, 0.0);
    ASSERT_EQ(run.end, End::Song) << run.line.dump();
    const eng::Json& l = run.line;
    EXPECT_EQ(l["song"], c.song);
    EXPECT_EQ(l["difficulty"], c.difficulty);
    EXPECT_EQ(l["end"], "song");
    // Keeps the comparisons below from passing as 0 == 0 when nothing was touched.
    EXPECT_GT(run.touches, 0);
    // The expected count comes from the autoplayer, so no note count of a chart is written into
    // the test.
    EXPECT_EQ(l["perfect"], run.touches) << "every player note touched is rated PERFECT";
    for (const char* other : {"good", "cool", "bad", "miss"}) EXPECT_EQ(l[other], 0) << other;
    EXPECT_DOUBLE_EQ(l["accuracy"].get<double>(), 100.0);
    // A combo as long as the number of touches means that it was not broken anywhere in the song.
    EXPECT_EQ(l["perfectCombo"], run.touches);
    EXPECT_EQ(l["maxPerfectCombo"], run.touches);
    EXPECT_GT(l["score"].get<int>(), 0);
    EXPECT_GT(l["songSeconds"].get<double>(), 10);
}

// The generated names, such as "neon_alley_normal", use only letters and underscores because
// GoogleTest does not accept other punctuation in them.
INSTANTIATE_TEST_SUITE_P(DemoSongs, GameScenePerfectPlayer,
                         ::testing::Values(PerfectCase{"neon_alley", "normal"},
                                           // A pack song: its week is fetched before the scene loads.
                                           PerfectCase{"rooftop_run", "hard"}),
                         [](const auto& info) { return std::string(info.param.song) + "_" + info.param.difficulty; });

// An offset of 80 ms is too late for PERFECT but early enough to be judged, so the notes must all
// land in the ratings between PERFECT and a miss.
TEST_F(GameSceneRun, TouchingEightyMillisecondsLateGivesNoPerfect) {
    const Run run = play("neon_alley", "normal", 80.0);
    ASSERT_EQ(run.end, End::Song);
    EXPECT_EQ(run.line["perfect"], 0);
    EXPECT_EQ(run.line["maxPerfectCombo"], 0);
    EXPECT_EQ(run.line["miss"], 0) << "still inside the judging range";
    EXPECT_LT(run.line["accuracy"].get<double>(), 100.0);
}

struct IdleCase {
    const char* song;
    double limit;
    End end;
    const char* endName;
};

class GameSceneNobodyTouching : public GameSceneRun, public ::testing::WithParamInterface<IdleCase> {};

// The first song of the list cannot be lost: it plays to its end even with no health left.
TEST_P(GameSceneNobodyTouching, EndsAsTheSongsPlaceInTheListSays) {
    const IdleCase c = GetParam();
    // No offset means no autoplayer, and play() also leaves out the lane keys, so nothing touches
    // the notes.
    const Run run = play(c.song, "normal", std::nullopt, c.limit);
    ASSERT_EQ(run.end, c.end) << run.line.dump();
    EXPECT_EQ(run.line["end"], c.endName);
    EXPECT_EQ(run.line["perfect"], 0);
    if (c.end == End::Health) {
        EXPECT_EQ(run.line["health"], 0);
        EXPECT_GT(run.line["miss"].get<int>(), 0);
    }
    if (c.end == End::Seconds) {
        // The 12-second case expects 12 * 60 = 720 frames, give or take 5.
        EXPECT_NEAR(run.line["frames"].get<double>(), c.limit * 60, 5) << "counted from the scene's start";
    }
}

// Named by the way the battle ends, because "neon_alley" appears twice and test names must be
// unique.
INSTANTIATE_TEST_SUITE_P(DemoSongs, GameSceneNobodyTouching,
                         ::testing::Values(IdleCase{"neon_alley", 0, End::Health, "health"},
                                           IdleCase{"tutorial", 0, End::Song, "song"},
                                           IdleCase{"neon_alley", 12, End::Seconds, "seconds"}),
                         [](const auto& info) { return std::string(info.param.endName); });

// The scene as a window plays it: its layout, its objects, the lane keys and Escape.
class GameSceneLayout : public GameSceneRun {
protected:
    // Does not use play(), which would run the battle to its end. GoogleTest skips the test body
    // after a fatal failure in SetUp, so the tests can use `battle` without checking it.
    void SetUp() override {
        engine.emplace(config());
        app::installServices(*engine, {});
        ASSERT_TRUE(app::startBattle(*engine, "neon_alley", "normal", {}, std::make_shared<bool>(false)));
        ASSERT_TRUE(engine->stepUntil([] { return tap::GameController::THIS && tap::GameController::THIS->isReady; }, 600));
        battle = tap::GameController::THIS;
        // The keys are bound to the set-up's tap line from the frame after it is made.
        engine->step();
    }
    // The touch point of lane `lane` on the tap line.
    eng::Vec2 lanePixel(std::size_t lane) const {
        // Takes x from the lane and y from the tap line, then turns that world point into screen
        // pixels with the battle's own camera.
        return battle->mainCamera->worldToScreen(
            {battle->defaulBoxPos[lane]->worldPosition().x, battle->tTapArea->worldPosition().y, 0});
    }
    // Leaves the key down, so a test can look at the first frame of the touch before it calls
    // release().
    void press(eng::Key key) {
        engine->input().keys().keyDown(key);
        engine->step();
    }
    void release(eng::Key key) {
        engine->input().keys().keyUp(key);
        engine->step();
    }

    eng::Ref<tap::GameController> battle;
};

TEST_F(GameSceneLayout, HoldsTheBattlesObjects) {
    const tap::GameController& c = *battle;
    EXPECT_EQ(c.object().worldPosition(), (eng::Vec3{0, 0, 0}));
    ASSERT_TRUE(c.tTapArea);
    EXPECT_EQ(c.tTapArea->parent(), &c.object()) << "the tap line is the controller's child";
    ASSERT_EQ(c.defaulBoxPos.size(), 4u);
    // Starts at 1 because each lane is compared with the one before it. Neighbours must be at
    // least 1.6 apart, with 1e-4 allowed for float rounding.
    for (std::size_t i = 1; i < c.defaulBoxPos.size(); ++i)
        EXPECT_GE(c.defaulBoxPos[i]->worldPosition().x - c.defaulBoxPos[i - 1]->worldPosition().x, 1.6f - 1e-4f);
    EXPECT_NEAR(c.defaulBoxPos[0]->worldPosition().y, 6.0f, 1e-4f);
    EXPECT_EQ(c.boxsContainer->parent(), c.defaulBoxPos[0]->parent()->parent()) << "lanes and notes share a parent";
    // The reference portrait screen: the set-up keeps the layout as built.
    EXPECT_NEAR(c.mainCamera->size(), 3.2f / (540.0f / 960.0f), 1e-4f);
    EXPECT_LE(c.bottom1Transform->worldPosition().y, tap::GameConstants::linePositionY - 3.5f);
    ASSERT_TRUE(c.mapData);
    // Climbs from the map through its parents until it meets the stage container or runs out at
    // null, so the depth of the nesting does not matter.
    const eng::SceneObject* up = &c.mapData->object();
    while (up && up != c.background.get()) up = up->parent();
    EXPECT_TRUE(up) << "the set-up builds the map in the stage container";

    ASSERT_TRUE(tap::GameStatic::ins);
    EXPECT_EQ(tap::GameStatic::ins->currentScreen, tap::GameStatic::ScreenType::GAME_SCREEN);
    // Must be this very controller, not merely some controller that was set.
    EXPECT_EQ(tap::GameStatic::ins->gameController.get(), &c);
    EXPECT_TRUE(tap::GameStatic::ins->songData);
    EXPECT_TRUE(tap::AdsManager::ins);
    EXPECT_TRUE(engine->findFirst<tap::DebugList>());

    ASSERT_TRUE(c.gameUI && c.healthBar);
    EXPECT_EQ(c.gameUI->listCountDown.size(), 4u);
    ASSERT_TRUE(c.gameUI->textInfo);
    EXPECT_FALSE(c.gameUI->textInfo->text().empty()) << "the score line";
}

TEST_F(GameSceneLayout, LaneKeysTouchTheirLanesOnTheTapLine) {
    // D, F, J and K cover lanes 0 to 3 from left to right, and the arrows repeat the two outer
    // lanes.
    const std::pair<eng::Key, std::size_t> keys[] = {{eng::Key::D, 0}, {eng::Key::F, 1}, {eng::Key::J, 2},
                                                     {eng::Key::K, 3}, {eng::Key::Left, 0}, {eng::Key::Right, 3}};
    for (const auto& [key, lane] : keys) {
        press(key);
        const auto& touches = engine->input().touches();
        // Fatal, because front() below must not be called on an empty list.
        ASSERT_EQ(touches.size(), 1u) << static_cast<int>(key);
        EXPECT_EQ(touches.front().phase, eng::TouchPhase::Began);
        EXPECT_NEAR(touches.front().position.x, lanePixel(lane).x, 0.5f) << lane;
        EXPECT_NEAR(touches.front().position.y, lanePixel(lane).y, 0.5f) << lane;
        release(key);
        // Gives the ended touch one more frame to leave the list, since the next key expects to
        // find exactly one touch.
        engine->step();
    }
}

TEST_F(GameSceneLayout, EscapePausesAndResumes) {
    // Escape is tried only once play is running, so the change to PAUSE can be put down to the
    // key.
    ASSERT_TRUE(engine->stepUntil([&] { return battle->isPlaying(); }, 600));
    press(eng::Key::Escape);
    EXPECT_EQ(battle->gameState, tap::GameState::PAUSE);
    // The key has to go up first, or the second press would not be a new one.
    release(eng::Key::Escape);
    press(eng::Key::Escape);
    EXPECT_EQ(battle->gameState, tap::GameState::PREPARING) << "the countdown before play resumes";
}

TEST_F(GameSceneRun, AnUnknownSongOrDifficultyStartsNoBattle) {
    engine.emplace(config());
    auto failed = std::make_shared<bool>(false);
    EXPECT_FALSE(app::startBattle(*engine, "no_such_song", "normal", {}, failed));
    // The song exists here, so this refusal comes from the difficulty alone.
    EXPECT_FALSE(app::startBattle(*engine, "neon_alley", "extreme", {}, failed));
    // An immediate refusal is told by the return value only; the shared flag stays untouched.
    EXPECT_FALSE(*failed);
}

TEST_F(GameSceneRun, SelectsTheSongInFreePlayAtTheDifficulty) {
    engine.emplace(config());
    app::installServices(*engine, {});
    // Only selects the song and starts no battle, so the checks read what the selection left in
    // LevelController.
    const auto song = app::selectSong(*engine, "paper_moon", "easy");
    ASSERT_TRUE(song);
    EXPECT_EQ(song->id, "paper_moon");
    const tap::LevelController& level = *tap::LevelController::ins;
    EXPECT_EQ(level.gameMode, tap::LevelController::GameMode::FreePlay);
    EXPECT_EQ(level.gameDifficultMode, tap::LevelController::DifficultMode::easy);
    EXPECT_TRUE(engine->persistentScene().roots().size() > 0) << "the selection is kept across scenes";
}

} // namespace
