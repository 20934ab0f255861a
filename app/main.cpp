#include "app/CommandLine.h"

#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SdlPlatform.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdio>

namespace {

int runHeadless(const app::CommandLine& cl) {
    eng::EngineConfig config;
    config.headless = true;
    config.frameDt = cl.frameStep;
    config.seed = cl.seed;
    config.dataDir = eng::resolveDataFolder(cl.dataDir);
    if (cl.assets) config.contentRoot = *cl.assets;
    eng::Engine engine(config);

    // The game's scenes are not built yet: the loop runs an empty scene.
    engine.scenes().add("Empty", [](eng::Engine&) {});
    engine.start("Empty");
    eng::Log::info("Running an empty scene for {} simulated seconds", cl.seconds.value_or(10.0));

    const auto wallStart = std::chrono::steady_clock::now();
    engine.stepFor(cl.seconds.value_or(10.0));
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const auto frames = engine.time().frameCount();
    const double fps = wall > 0 ? static_cast<double>(frames) / wall : 0.0;
    std::printf("%s\n", fmt::format(R"({{"frames":{},"fps":{:.1f}}})", frames, fps).c_str());
    return 0;
}

// Runs until the window is closed. False when no window could be opened.
bool runWindow(const app::CommandLine& cl) {
    eng::EngineConfig config;
    config.headless = false;
    config.dataDir = eng::resolveDataFolder(cl.dataDir);
    if (cl.assets) config.contentRoot = *cl.assets;
    eng::Engine engine(config);
    auto platform = eng::SdlPlatform::open(engine, {});
    if (!platform) return false;

    engine.scenes().add("Empty", [](eng::Engine&) {});
    engine.start("Empty");
    eng::Log::info("Window ready");
    while (!engine.quitRequested()) {
        engine.frame();
        platform->limitFrameRate();
    }
    return true;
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
        return 2;
    }
    if (!cl.headless) {
        if (runWindow(cl)) return 0;
        eng::Log::warning("No window could be opened; running headless instead");
    }
    return runHeadless(cl);
}
