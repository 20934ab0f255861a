/*
 * Measures the engine's basic costs: a frame with many stepping components, a frame resuming many
 * coroutines, and writing the settings file. The two frame benchmarks fill an engine, step it once
 * outside the timing and then time frame() alone.
 */
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Settings.h"

#include "StageFixtures.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

// A component with a trivial per-frame step, so the figure is the engine's own cost.
class Ticker : public eng::Component {
public:
    // Changing a member gives each step a visible effect to carry out.
    long ticks = 0;

protected:
    void onStep() override { ++ticks; }
};

void BM_FrameWithActiveComponents(benchmark::State& state) {
    eng::Engine e(bench::quietHeadless());
    for (int i = 0; i < state.range(0); ++i) e.createObject("T")->add<Ticker>();
    e.step();
    for (auto _ : state) e.frame();
    // Items are frames times components, so the reported rate is per component: 10 frames of 1,000
    // count as 10,000.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithActiveComponents)->Arg(1000)->Arg(10000);

// Never returns, so the number of waiting routines stays the same for the whole run.
eng::Routine everyFrame() {
    for (;;) co_await eng::nextFrame();
}

void BM_FrameResumingRoutines(benchmark::State& state) {
    eng::Engine e(bench::quietHeadless());
    auto* host = e.createObject("Host")->add<Ticker>();
    for (int i = 0; i < state.range(0); ++i) host->startRoutine(everyFrame());
    e.step();
    for (auto _ : state) e.frame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameResumingRoutines)->Arg(1000)->Arg(10000);

void BM_SettingsFlush(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "tapline-bench-settings";
    std::filesystem::create_directories(dir);
    eng::Log::setPrinting(false);
    eng::Settings s(dir / "settings.json");
    for (int i = 0; i < state.range(0); ++i) s.setInt("key_" + std::to_string(i), i);
    int n = 0;
    for (auto _ : state) {
        // The number grows each time, so every flush has a changed value to write.
        s.setInt("number_time_play_game", ++n);
        s.flush();
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SettingsFlush)->Arg(50)->Arg(1000);

} // namespace
