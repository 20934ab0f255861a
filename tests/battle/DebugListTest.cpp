/*
 * Runs the debug list's two console commands, kc and sc, against a headless engine and checks the
 * flags, roles and positions they change. The list looks for the console and registers its
 * commands when it starts, so the console has to be a service before that, and a frame has to pass
 * before a command can be executed. What sc does depends on what exists at that moment: nothing
 * but a log line without a level selection, a toggled choice with one, and an exchange of the two
 * characters as well when a battle is running.
 */
#include "battle/BattleComponents.h"
#include "battle/DebugList.h"
#include "battle/GameController.h"
#include "content/Character.h"
#include "content/MapData.h"
#include "core/GameStatic.h"
#include "core/LevelController.h"
#include "engine/CallLog.h"
#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/Template.h"
#include "platform/DebugConsole.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A headless engine with a debug console; the menus' level selection and saved progress are
// added per test.
class DebugListTest : public ::testing::Test {
protected:
    // The comma expression makes the registration call and yields true, so the static runs it once
    // however many tests construct the fixture.
    DebugListTest() {
        static const bool registered = (tap::registerBattleComponents(), true);
        (void)registered;
        e.services().set<platform::DebugConsole>(console);
    }
    // The flag is static and outlives the engine, so it is cleared here to keep one test from
    // changing the next.
    ~DebugListTest() override { tap::GameController::notDie = false; }

    eng::EngineConfig config() const {
        eng::EngineConfig c = test::headless();
        c.dataDir = tmp / "data";
        return c;
    }

    // The lazily created list, started so that its commands are in the console.
    void startDebugList() {
        // Asking for the instance creates the list; the step after it is what makes it start and
        // register.
        ASSERT_NE(tap::DebugList::Instance(), nullptr);
        e.step();
    }

    tap::LevelController* addMenus() {
        auto* level = e.createObject("Level")->add<tap::LevelController>();
        e.createObject("Progress")->add<tap::GameStatic>();
        return level;
    }

    // The order of these members matters: the engine's initialiser calls config(), which reads the
    // temporary folder, so the folder must be constructed first. It is also destroyed after the
    // engine.
    test::TempFolder tmp;
    eng::Engine e{config()};
    std::shared_ptr<platform::DebugConsole> console = std::make_shared<platform::DebugConsole>();
};

TEST_F(DebugListTest, CreatedOnDemandItRegistersBothCommandsWhenItStarts) {
    tap::DebugList* list = tap::DebugList::Instance();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(console->commands().empty()) << "only once it starts";
    e.step();
    std::vector<std::string> registered;
    // Name and description are joined, so one comparison covers the texts, their number and their
    // order.
    for (const auto& command : console->commands()) registered.push_back(command.name + " " + command.description);
    EXPECT_EQ(registered, (std::vector<std::string>{"kc Khong chet", "sc Swap Character"}));
    EXPECT_EQ(tap::DebugList::Instance(), list);
}

TEST_F(DebugListTest, ObjectsOfItsListAreHiddenWhenItStarts) {
    eng::Json tree;
    // The path in the middle names no child. Log comes after it in the list and must still be
    // hidden, so an entry that finds nothing does not end the loop.
    ASSERT_TRUE(eng::parseJson(R"({"name": "Debug", "components": [{"type": "DebugList",
        "hiddenObjects": ["#/Fps", "#/Missing", "#/Log"]}],
        "children": [{"name": "Fps"}, {"name": "Log"}, {"name": "Kept"}]})",
                               tree));
    eng::SceneObject* debug = eng::Template("Debug", tree).instantiate(e);
    // A list that is already in the scene is the one returned; no second one is created, and the
    // two commands below are registered once.
    EXPECT_EQ(tap::DebugList::Instance(), debug->get<tap::DebugList>());
    e.step();
    EXPECT_FALSE(debug->find("Fps")->activeSelf());
    EXPECT_FALSE(debug->find("Log")->activeSelf());
    EXPECT_TRUE(debug->find("Kept")->activeSelf());
    EXPECT_EQ(console->commands().size(), 2u);
}

TEST_F(DebugListTest, WithoutAConsoleNothingIsRegistered) {
    // The service is removed before the list starts, because that is when the console is looked
    // up.
    e.services().remove<platform::DebugConsole>();
    startDebugList();
    EXPECT_EQ(e.log().count("[DebugList] No debug console; \"kc\" and \"sc\" are not registered"), 1);
}

TEST_F(DebugListTest, KcTurnsTheNoDeathFlagOffBelowZeroAndOnOtherwise) {
    startDebugList();
    // Zero counts as on: the border lies between -1 and 0.
    const struct {
        const char* line;
        bool notDie;
    } cases[] = {{"kc -1", false}, {"kc 0", true}, {"kc 5", true}, {"kc -30", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // The flag starts as the opposite of the expected value, so a command that did nothing
        // would fail the case.
        tap::GameController::notDie = !c.notDie;
        EXPECT_TRUE(console->execute(c.line));
        EXPECT_EQ(tap::GameController::notDie, c.notDie);
    }
    // Without a number the flag stays as it is.
    EXPECT_TRUE(console->execute("kc"));
    // The last case, kc -30, left the flag off. The command without a number is still found and
    // executed, and it reports the problem in the log alone.
    EXPECT_FALSE(tap::GameController::notDie);
    EXPECT_EQ(e.log().count("[DebugList] kc needs a whole number"), 1);
}

TEST_F(DebugListTest, ScInAMenuOnlyTogglesTheSwapChoice) {
    startDebugList();
    // The menus are added after this call, so there is no level selection yet and the command can
    // only log.
    EXPECT_TRUE(console->execute("sc"));
    EXPECT_EQ(e.log().count("[DebugList] sc: no level selection to keep the swap choice"), 1);

    tap::LevelController* level = addMenus();
    EXPECT_TRUE(console->execute("sc"));
    EXPECT_TRUE(level->isSwapCharacter);
    EXPECT_TRUE(console->execute("sc"));
    EXPECT_FALSE(level->isSwapCharacter);
}

// A stage with the player at x 2 and the opponent at x -2, and a battle controller on it.
TEST_F(DebugListTest, ScInABattleAlsoSwapsTheMapsPlayerAndOpponent) {
    // The menu objects come before the battle, because the new controller is expected to be known
    // to GameStatic as soon as it is added.
    tap::LevelController* level = addMenus();
    startDebugList();
    eng::SceneObject* stage = e.createObject("Map");
    auto* map = stage->add<tap::MapData>();
    eng::SceneObject* hero = e.createObject("Hero", stage);
    hero->setLocalPosition({2, 0, 0});
    eng::SceneObject* rival = e.createObject("Rival", stage);
    rival->setLocalPosition({-2, 0, 0});
    map->myPlayer = hero->add<tap::Character>();
    map->opPlayer = rival->add<tap::Character>();
    auto* battle = e.createObject("Battle")->add<tap::GameController>();
    battle->mapData = map;
    ASSERT_EQ(tap::GameStatic::ins->gameController.get(), battle);
    e.step();

    EXPECT_TRUE(console->execute("sc"));
    EXPECT_TRUE(level->isSwapCharacter);
    // Both the references and the places are exchanged: the rival becomes the player and moves
    // from -2 to 2, so the player's side of the stage stays where it was.
    EXPECT_EQ(&map->myPlayer->object(), rival);
    EXPECT_EQ(&map->opPlayer->object(), hero);
    EXPECT_FLOAT_EQ(hero->worldPosition().x, -2);
    EXPECT_FLOAT_EQ(rival->worldPosition().x, 2);
    EXPECT_TRUE(map->myPlayer->isSwapCharacter) << "mirrored for play as the opponent";

    // The same command undoes the swap, which brings the hero back to x 2 as the player.
    EXPECT_TRUE(console->execute("sc"));
    EXPECT_FALSE(level->isSwapCharacter);
    EXPECT_EQ(&map->myPlayer->object(), hero);
    EXPECT_FLOAT_EQ(hero->worldPosition().x, 2);
}

} // namespace
