/*
 * Builds small scenes from JSON in a headless engine and checks how PlayerHealth2 counts health,
 * which range triggers it fires and when it reports a lost battle. The scene's triggers append
 * their object's name to one shared list, so a test reads that list to see what fired and in which
 * order. Building a scene also steps one frame, so the start-up triggers are already in the list
 * when a test gets the component. Tests clear the list before the action they measure, and set the
 * fake controller to PLAYING where a change is meant to count.
 */
#include "BattleFixture.h"

#include "battle/BattleComponents.h"
#include "battle/PlayerHealth2.h"
#include "core/DoTrigger.h"
#include "engine/CallLog.h"
#include "engine/ComponentTypes.h"
#include "engine/Json.h"
#include "engine/Template.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Names of the triggers fired, in order.
std::vector<std::string>& fired() {
    // The list lives as long as the process, so names from one test would leak into the next if
    // the fixture did not clear it.
    static std::vector<std::string> names;
    return names;
}

class NamedTrigger : public tap::DoTrigger {
public:
    // The trigger is known only by its object's name, so the expected lists must use the names
    // given in the scene JSON.
    void Trigger() override { fired().push_back(object().name()); }
};

// A stage counting health from 20 with a low range 0..5 and a high one 6..20.
constexpr const char* kStage = R"({"name": "Stage", "components": [{"type": "PlayerHealth2",
    "gameController": "#/Controller", "listHealthChangeTrigger": [
      {"minHealth": 0, "maxHealth": 5, "animationTrigger": "#/Low"},
      {"minHealth": 6, "maxHealth": 20, "animationTrigger": "#/High"}]}],
  "children": [{"name": "Controller", "components": [{"type": "FakeGameController"}]},
               {"name": "Low", "components": [{"type": "NamedTrigger"}]},
               {"name": "High", "components": [{"type": "NamedTrigger"}]}]})";

class PlayerHealth2Test : public ::testing::Test {
protected:
    // Runs for every test, while registered component types outlive a single test. The two test
    // types are therefore added only when absent.
    PlayerHealth2Test() {
        tap::registerBattleComponents();
        if (!eng::ComponentTypes::has("FakeGameController")) eng::ComponentTypes::add<test::FakeGameController>("FakeGameController");
        if (!eng::ComponentTypes::has("NamedTrigger")) eng::ComponentTypes::add<NamedTrigger>("NamedTrigger");
        fired().clear();
    }

    // Builds the stage and lets it start.
    tap::PlayerHealth2* build(const char* tree = kStage) {
        eng::SceneObject* root = eng::Template("test/Stage", eng::Json::parse(tree)).instantiate(engine);
        // The frame lets the component start. Without it the instance would not be set and the
        // starting range would not have fired.
        engine.step();
        return root->get<tap::PlayerHealth2>();
    }

    // Dereferences both lookups unchecked, so it suits only scenes with a "Controller" child
    // holding the fake, as kStage has.
    static test::FakeGameController& controllerOf(const tap::PlayerHealth2& health) {
        return *health.object().find("Controller")->get<test::FakeGameController>();
    }

    eng::Engine engine{test::headless()};
};

TEST_F(PlayerHealth2Test, StartingMakesItTheInstanceAndFiresTheRangeItIsIn) {
    tap::PlayerHealth2* health = build();
    EXPECT_EQ(tap::PlayerHealth2::ins.get(), health);
    // Health starts at 20, inside 6..20, so High fires with no change made.
    EXPECT_EQ(fired(), std::vector<std::string>{"High"});
}

TEST_F(PlayerHealth2Test, ChangesFireTheirRangeAndReachingZeroLosesTheBattle) {
    tap::PlayerHealth2* health = build();
    test::FakeGameController& controller = controllerOf(*health);
    controller.state = tap::GameState::PLAYING;
    // The rows build on each other: 20-15=5, 5-5=0, 0-3 stays at 0, 0+8=8, and 8+100 stops at 20.
    // The gameOvers column is a running total, so it stays at 2 once health rises again.
    const struct {
        int delta;
        int health;
        const char* range;
        int gameOvers;
    } steps[] = {
        {-15, 5, "Low", 0},
        {-5, 0, "Low", 1},
        {-3, 0, "Low", 2},  // every change that leaves 0 asks again
        {8, 8, "High", 2},
        {100, 20, "High", 2},
    };
    for (const auto& s : steps) {
        fired().clear();
        health->Change(s.delta);
        EXPECT_EQ(health->currentHealth, s.health) << s.delta;
        // Comparing the whole list also proves that the other range stayed quiet.
        EXPECT_EQ(fired(), std::vector<std::string>{s.range}) << s.delta;
        EXPECT_EQ(controller.preGameOverCalls, s.gameOvers) << s.delta;
        // The log is not cleared between rows, so a count of 1 holds only while every delta in the
        // table is different.
        EXPECT_EQ(engine.log().count("ChangePlayerHealth2 " + std::to_string(s.delta)), 1) << s.delta;
    }
}

TEST_F(PlayerHealth2Test, ChangeOutsidePlayDoesNothing) {
    tap::PlayerHealth2* health = build();
    test::FakeGameController& controller = controllerOf(*health);
    for (tap::GameState state : {tap::GameState::PREPARING, tap::GameState::PAUSE, tap::GameState::GAME_OVER,
                                 tap::GameState::PRE_GAME_OVER, tap::GameState::PAUSE_TUTORIAL}) {
        controller.state = state;
        fired().clear();
        // Taking 20 from 20 would reach zero, so a change that got through would show in the
        // health, the triggers and the game-over count.
        health->Change(-20);
        EXPECT_EQ(health->currentHealth, 20) << static_cast<int>(state);
        EXPECT_TRUE(fired().empty()) << static_cast<int>(state);
    }
    controller.state = tap::GameState::PLAYING;
    // The state is PLAYING here, so the empty reference alone must stop the change. The controller
    // object still exists, which lets its counter be read below.
    health->gameController.reset();
    health->Change(-20);
    EXPECT_EQ(health->currentHealth, 20) << "no battle controller";
    EXPECT_EQ(controller.preGameOverCalls, 0);
    EXPECT_FALSE(engine.log().contains("ChangePlayerHealth2"));
}

TEST_F(PlayerHealth2Test, RecoverFullRefillsAndFiresTheTopRange) {
    tap::PlayerHealth2* health = build();
    controllerOf(*health).state = tap::GameState::PLAYING;
    health->Change(-18);
    // Health is now 2, in the low range. Leaving PLAYING shows that the refill, unlike Change,
    // does not depend on the state.
    controllerOf(*health).state = tap::GameState::GAME_OVER;
    fired().clear();
    health->RecoverFull();
    EXPECT_EQ(health->currentHealth, 20);
    EXPECT_EQ(fired(), std::vector<std::string>{"High"});
}

TEST_F(PlayerHealth2Test, OverlappingRangesFireInListOrderAndBadEntriesAreSkipped) {
    tap::PlayerHealth2* health = build(R"({"name": "Stage", "components": [{"type": "PlayerHealth2",
        "maxHealth": 30, "currentHealth": 12, "listHealthChangeTrigger": [
          {"minHealth": 0, "maxHealth": 12, "animationTrigger": "#/High"},
          "low",
          {"minHealth": 12, "maxHealth": 30, "animationTrigger": "#/Low"},
          {"minHealth": 0, "maxHealth": 30},
          {"minHealth": 13, "maxHealth": 30, "animationTrigger": "#/High"}]}],
      "children": [{"name": "Low", "components": [{"type": "NamedTrigger"}]},
                   {"name": "High", "components": [{"type": "NamedTrigger"}]}]})");
    EXPECT_EQ(health->maxHealth, 30);
    EXPECT_EQ(health->listHealthChangeTrigger.size(), 4u) << "the entry that is not an object is dropped";
    EXPECT_TRUE(engine.log().contains("Health range 1 of"));
    // Health 12 lies in 0..12 (High), 12..30 (Low) and the triggerless 0..30, but not in 13..30,
    // so a second High would mean a wrong lower bound.
    EXPECT_EQ(fired(), (std::vector<std::string>{"High", "Low"})) << "both bounds count; a range without a trigger "
                                                                      "is quiet";
}

TEST_F(PlayerHealth2Test, TheInstanceIsTheLastStartedAndReadsNoneOnceItIsGone) {
    build();
    tap::PlayerHealth2* later = build();
    EXPECT_EQ(tap::PlayerHealth2::ins.get(), later);
    engine.destroy(&later->object());
    engine.step();
    // The first stage still exists, yet the instance does not fall back to it.
    EXPECT_FALSE(tap::PlayerHealth2::ins);
}

} // namespace
