/*
 * Drives the developer console over a running battle with simulated keys and typed text, then
 * reads the overlay, the log and the battle's state. Each test calls start() first, which builds
 * the engine and the battle. The helpers step the engine after each input, so what they sent has
 * been handled when they return. The effect of `kc` is read from GameController::notDie, that of
 * `sc` from the map's two players.
 */
#include "app/CommandLine.h"
#include "app/DevConsoleOverlay.h"
#include "app/GameScene.h"
#include "app/Startup.h"

#include "battle/GameController.h"
#include "content/Character.h"
#include "content/MapData.h"
#include "core/GameConstants.h"
#include "core/LevelController.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/InputField.h"
#include "engine/SceneObject.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace {

// The "Game" scene started the way `tapline --song` starts it, with or without --dev, keys
// playing lanes as in a window, run until its battle is ready.
class DevConsole : public ::testing::Test {
protected:
    // These values are static and outlive the engine. Without the reset, a test that ran `kc 0`
    // would leave notDie set for the next test in the same process.
    ~DevConsole() override {
        tap::GameController::notDie = false;
        tap::GameConstants::restoreDefaults(nullptr, nullptr);
    }

    // A failed ASSERT here returns from start() only and the test body goes on, which is why the
    // tests check `overlay` again before using it.
    void start(bool dev) {
        app::CommandLine cl;
        cl.dataDir = (tmp / "data").string();
        cl.dev = dev;
        engine.emplace(app::engineConfig(cl, true));
        app::installServices(*engine, cl);
        ASSERT_TRUE(app::startBattle(*engine, "neon_alley", "normal", {}, std::make_shared<bool>(false)));
        ASSERT_TRUE(engine->stepUntil([] { return tap::GameController::THIS && tap::GameController::THIS->isReady; }, 600));
        battle = tap::GameController::THIS;
        // The lane keys are bound from the frame after the tap line is made.
        engine->step();
        overlay = engine->findFirst<app::DevConsoleOverlay>();
    }

    // Takes two frames, one with the key down and one after its release, so that pressing the same
    // key again counts as a new press.
    void press(eng::Key key, const std::string& typed = "") {
        engine->input().keys().keyDown(key);
        // A window types the character of a printable key in the same frame.
        engine->input().keys().typeText(typed);
        engine->step();
        engine->input().keys().keyUp(key);
        engine->step();
    }
    void openConsole() { press(eng::Key::Backquote, "`"); }
    void type(const std::string& text) {
        engine->input().keys().typeText(text);
        engine->step();
    }
    void run(const std::string& line) {
        openConsole();
        type(line);
        press(eng::Key::Return);
    }

    test::TempFolder tmp;
    std::optional<eng::Engine> engine;
    eng::Ref<tap::GameController> battle;
    eng::Ref<app::DevConsoleOverlay> overlay;
};

TEST_F(DevConsole, IsAbsentWithoutDev) {
    start(false);
    EXPECT_FALSE(overlay);
    // The helper touches only the engine's input, so it can run without an overlay. The same keys
    // that set notDie in a development build must do nothing here.
    run("kc 0");
    EXPECT_FALSE(tap::GameController::notDie);
}

TEST_F(DevConsole, BackquoteOpensItWithTheTypingFocusAndWithoutItsCharacter) {
    start(true);
    ASSERT_TRUE(overlay);
    eng::InputField* field = overlay->field();
    ASSERT_TRUE(field);
    EXPECT_FALSE(overlay->isOpen());
    EXPECT_FALSE(field->object().activeInHierarchy()) << "hidden until asked for";

    openConsole();
    EXPECT_TRUE(overlay->isOpen());
    EXPECT_TRUE(field->object().activeInHierarchy());
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(field->text(), "");
    type("kc 0");
    EXPECT_EQ(field->text(), "kc 0");
}

TEST_F(DevConsole, EnterRunsTheTypedLine) {
    start(true);
    ASSERT_TRUE(overlay);
    run("kc 0");
    EXPECT_TRUE(tap::GameController::notDie);
    EXPECT_FALSE(overlay->isOpen()) << "closed once the line ran";
    // A count of one also catches a Return that is handled in both frames of the press.
    EXPECT_EQ(engine->log().count("Console: kc 0"), 1) << "run once";

    // `kc -1` undoes `kc 0`. If the old text stayed in the field, the line would read "kc 0kc -1"
    // and notDie would not be cleared by it.
    run("kc -1");
    EXPECT_FALSE(tap::GameController::notDie) << "opens afresh, with an empty line";

    run("nothing 3");
    EXPECT_TRUE(engine->log().contains("Unknown console command: nothing"));
    EXPECT_FALSE(overlay->isOpen());
}

TEST_F(DevConsole, ScSwapsThePlayerAndTheOpponent) {
    start(true);
    ASSERT_TRUE(overlay && battle && battle->mapData);
    const tap::MapData& map = *battle->mapData;
    // The addresses are taken before the command, so the checks below compare the identity of the
    // two objects.
    const eng::SceneObject* player = &map.myPlayer->object();
    const eng::SceneObject* opponent = &map.opPlayer->object();
    const bool swapChoice = tap::LevelController::ins->isSwapCharacter;

    run("sc");
    EXPECT_EQ(&map.myPlayer->object(), opponent);
    EXPECT_EQ(&map.opPlayer->object(), player);
    EXPECT_NE(tap::LevelController::ins->isSwapCharacter, swapChoice);
}

TEST_F(DevConsole, EscapeOrBackquoteClosesItWithoutRunningTheLine) {
    start(true);
    ASSERT_TRUE(overlay);
    // Play has to be running first, or the isPlaying check in the loop could not tell a pause from
    // a battle that never began.
    ASSERT_TRUE(engine->stepUntil([&] { return battle->isPlaying(); }, 600));
    const struct {
        const char* name;
        eng::Key key;
        const char* typed;
    } closers[] = {{"Escape", eng::Key::Escape, ""}, {"backquote", eng::Key::Backquote, "`"}};
    // Both rounds share one battle. The second also relies on the first having closed the console,
    // because a backquote closes an open one.
    for (const auto& closer : closers) {
        SCOPED_TRACE(closer.name);
        openConsole();
        type("kc 0");
        press(closer.key, closer.typed);
        EXPECT_FALSE(overlay->isOpen());
        EXPECT_FALSE(tap::GameController::notDie);
        EXPECT_TRUE(battle->isPlaying()) << "the Escape that closes the console does not pause";
    }
}

TEST_F(DevConsole, WhileOpenTheLaneKeysPlayNoLanes) {
    start(true);
    ASSERT_TRUE(overlay);
    openConsole();
    // D is a lane key and a printable character at once. While the console is open only the
    // character may count: no touch appears, and the field receives "d".
    engine->input().keys().keyDown(eng::Key::D);
    engine->input().keys().typeText("d");
    engine->step();
    EXPECT_TRUE(engine->input().touches().empty());
    engine->input().keys().keyUp(eng::Key::D);
    engine->step();
    EXPECT_EQ(overlay->field()->text(), "d");

    press(eng::Key::Escape);
    // Bound again in the frame after it closed.
    engine->input().keys().keyDown(eng::Key::D);
    engine->step();
    EXPECT_EQ(engine->input().touches().size(), 1u);
    engine->input().keys().keyUp(eng::Key::D);
    engine->step();
}

} // namespace
