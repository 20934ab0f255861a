#include "app/Autoplay.h"
#include "app/BattleSummary.h"
#include "app/CommandLine.h"
#include "app/GameScene.h"
#include "app/ShowcaseScene.h"
#include "app/StagePreviewScene.h"
#include "app/Startup.h"
#include "app/TemporaryDataFolder.h"

#include "battle/GameController.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Screenshot.h"
#include "engine/SdlPlatform.h"
#include "engine/WindowRenderer.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace {

constexpr int kBadArguments = 2;

// The battle of --song; false, with a message, for a song the catalogue does not have.
bool startBattle(eng::Engine& engine, const app::CommandLine& cl, const app::GameSceneOptions& options,
                 const std::shared_ptr<bool>& failed) {
    if (app::startBattle(engine, *cl.song, cl.difficulty, options, failed)) return true;
    std::fprintf(stderr, "tapline: unknown song %s\n", cl.song->c_str());
    return false;
}

// The battle of --song without a window: runs until the song ends, health runs out or --seconds
// pass since the scene started, then prints the summary line.
int runBattleHeadless(const app::CommandLine& given) {
    std::optional<app::TemporaryDataFolder> fresh;
    app::CommandLine cl = given;
    if (!cl.dataDir) cl.dataDir = fresh.emplace().path();
    eng::Engine engine(app::engineConfig(cl, true));
    app::installServices(engine, cl);
    auto failed = std::make_shared<bool>(false);
    if (!startBattle(engine, cl, {.keyboardLanes = false}, failed)) return kBadArguments;
    std::optional<app::Autoplay> autoplay;
    if (cl.autoplayMs) autoplay.emplace(engine, *cl.autoplayMs / 1000);

    app::BattleSummary summary(*cl.song, cl.difficulty);
    const tap::GameController* battle = summary.run(engine, cl.seconds.value_or(0), *failed);
    if (!battle) {
        std::fprintf(stderr, "tapline: the battle of %s could not be played (see the log)\n", cl.song->c_str());
        return kBadArguments;
    }
    std::printf("%s\n", summary.json(*battle, engine.time().frameCount()).c_str());
    return 0;
}

// Registers the scenes the command line can name and starts the chosen one;
// false (logged) for a name no scene has.
bool startScene(eng::Engine& engine, const app::CommandLine& cl) {
    engine.scenes().add(app::kShowcaseScene, app::buildShowcaseScene);
    engine.scenes().add(app::kStagePreviewScene, app::buildStagePreviewScene);
    engine.scenes().add("Empty", [](eng::Engine&) {});
    const std::string name = cl.scene.value_or(app::kShowcaseScene);
    if (!engine.scenes().has(name)) {
        eng::Log::error("Unknown scene {} (there are {}, {} and Empty)", name, app::kShowcaseScene,
                        app::kStagePreviewScene);
        return false;
    }
    eng::Log::info("Starting scene {}", name);
    return engine.start(name);
}

int runHeadless(const app::CommandLine& cl) {
    if (cl.song) return runBattleHeadless(cl);
    eng::Engine engine(app::engineConfig(cl, true));
    app::installServices(engine, cl);
    if (!startScene(engine, cl)) return kBadArguments;

    const auto wallStart = std::chrono::steady_clock::now();
    int status = 0;
    if (cl.screenshot) {
        engine.step(cl.frames);
        if (!eng::renderScreenshot(engine, *cl.screenshot)) status = 1;
    }
    // After a shot there is nothing more to do unless more seconds were asked for.
    if (!cl.screenshot || cl.seconds) {
        const double seconds = cl.seconds.value_or(10.0);
        eng::Log::info("Running for {} simulated seconds", seconds);
        engine.stepFor(seconds - engine.time().unscaledTime());
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const auto frames = engine.time().frameCount();
    const double fps = wall > 0 ? static_cast<double>(frames) / wall : 0.0;
    std::printf("%s\n", fmt::format(R"({{"frames":{},"fps":{:.1f}}})", frames, fps).c_str());
    return status;
}

// Runs until the window is closed; nothing when no window could be opened.
std::optional<int> runWindow(const app::CommandLine& cl) {
    eng::Engine engine(app::engineConfig(cl, false));
    auto platform = eng::SdlPlatform::open(engine, {});
    if (!platform) return std::nullopt;
    app::installServices(engine, cl);
    eng::WindowRenderer renderer(engine, *platform);
    if (cl.screenshot) renderer.captureFrame(static_cast<std::uint64_t>(cl.frames), *cl.screenshot);
    auto failed = std::make_shared<bool>(false);
    std::optional<app::Autoplay> autoplay;
    if (cl.song) {
        if (!startBattle(engine, cl, {.keyboardLanes = !cl.debugKeys}, failed)) return kBadArguments;
        if (cl.autoplayMs) autoplay.emplace(engine, *cl.autoplayMs / 1000);
    } else if (!startScene(engine, cl)) {
        return kBadArguments;
    }

    eng::Log::info("Window ready");
    while (!engine.quitRequested() && !*failed) {
        engine.frame();
        platform->limitFrameRate();
    }
    // A battle that left through GoToHome with no menu to go to quits with its own status.
    return *failed ? kBadArguments : engine.exitStatus();
}

} // namespace

int main(int argc, char** argv) {
    const app::CommandLine cl = app::CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc));
    if (cl.help) {
        std::fputs(app::CommandLine::usage(), stdout);
        return 0;
    }
    if (!cl.error.empty()) {
        std::fprintf(stderr, "tapline: %s\n%s", cl.error.c_str(), app::CommandLine::usage());
        return kBadArguments;
    }
    if (!cl.headless) {
        if (const std::optional<int> status = runWindow(cl)) return *status;
        eng::Log::warning("No window could be opened; running headless instead");
    }
    return runHeadless(cl);
}
