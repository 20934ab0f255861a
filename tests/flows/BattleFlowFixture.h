#pragma once
#include "app/Autoplay.h"
#include "app/BattleSummary.h"
#include "app/CommandLine.h"
#include "app/GameScene.h"
#include "app/Startup.h"

#include "battle/GameController.h"
#include "battle/MusicController.h"
#include "core/GameConstants.h"
#include "engine/Content.h"
#include "engine/Engine.h"
#include "engine/Json.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace test {

// Whole battles on the demo content, started as `tapline --headless --song` starts them: the
// kept level selection, the "Game" scene built by app, the scripted player and the summary.
class BattleFlowFixture : public ::testing::Test {
protected:
    ~BattleFlowFixture() override {
        tap::GameController::notDie = false;
        tap::GameConstants::restoreDefaults(nullptr, nullptr);
    }

    // A headless engine on a fresh data folder with the run's services; `commands` is a debug
    // console command file as --commands reads it.
    void makeEngine(const std::optional<std::string>& commands = std::nullopt) {
        app::CommandLine cl;
        cl.dataDir = (tmp / "data").string();
        cl.commands = commands;
        engine.emplace(app::engineConfig(cl, true));
        app::installServices(*engine, cl);
    }

    // Loads the battle of `song` and, with `offsetMs`, starts the scripted player; false (with
    // a failure) when no battle could be started.
    bool start(const std::string& song, const std::string& difficulty, std::optional<double> offsetMs) {
        if (!engine) makeEngine();
        if (!app::startBattle(*engine, song, difficulty, {.keyboardLanes = false}, failed)) {
            ADD_FAILURE() << "no battle for " << song << " " << difficulty;
            return false;
        }
        if (offsetMs) autoplay.emplace(*engine, *offsetMs / 1000);
        summary.emplace(song, difficulty);
        return true;
    }

    // Runs the started battle to its end (or `limit` seconds of it); the summary line.
    std::optional<eng::Json> finish(double limit = 0) {
        battle = summary->run(*engine, limit, *failed);
        if (!battle) {
            ADD_FAILURE() << "the battle could not be played";
            return std::nullopt;
        }
        eng::Json line;
        std::string error;
        EXPECT_TRUE(eng::parseJson(summary->json(*battle, engine->time().frameCount()), line, &error)) << error;
        return line;
    }

    // Steps until the battle's song clock reaches `seconds`; false when the battle ended first.
    bool stepUntilSongTime(float seconds) {
        return engine->stepUntil(
            [&] {
                const tap::GameController* b = tap::GameController::THIS.get();
                return b && b->isPlaying() && b->musicController && b->musicController->GetCurrentTimePlay() >= seconds;
            },
            static_cast<int>((seconds + 30) * 60));
    }

    float songTime() const {
        const tap::GameController* b = tap::GameController::THIS.get();
        return b && b->musicController ? b->musicController->GetCurrentTimePlay() : 0;
    }

    // Calls `watch` at the end of every frame while it lives.
    class FrameWatch {
    public:
        FrameWatch(eng::Engine& engine, std::function<void()> watch)
            : engine_(engine), hook_(engine.addPhaseHook(eng::FramePhase::Layout, std::move(watch))) {}
        ~FrameWatch() { engine_.removePhaseHook(hook_); }
        FrameWatch(const FrameWatch&) = delete;
        FrameWatch& operator=(const FrameWatch&) = delete;

    private:
        eng::Engine& engine_;
        eng::Engine::HookId hook_;
    };

    TempFolder tmp;
    std::optional<eng::Engine> engine;
    std::shared_ptr<bool> failed = std::make_shared<bool>(false);
    std::optional<app::Autoplay> autoplay;
    std::optional<app::BattleSummary> summary;
    const tap::GameController* battle = nullptr;
};

} // namespace test
