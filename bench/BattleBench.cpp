// The battle's own costs on the demo content: one frame in the busiest stretch of the densest
// chart, a whole song from scene start to the summary line, and reading the densest chart.
#include "app/Autoplay.h"
#include "app/BattleSummary.h"
#include "app/CommandLine.h"
#include "app/GameScene.h"
#include "app/Startup.h"
#include "app/TemporaryDataFolder.h"

#include "battle/GameController.h"
#include "battle/MusicController.h"
#include "content/LevelData.h"
#include "engine/Engine.h"
#include "engine/Log.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// The hard chart with the most notes per second among the demo songs (a pack song, fetched
// from packs/ first as the launchers do), and the longest demo song.
constexpr const char* kDensestSong = "rooftop_run";
constexpr const char* kLongestSong = "last_signal";
constexpr const char* kDifficulty = "hard";
// The stretch of song the frame benchmark plays: one frame per iteration at 60 frames a second.
constexpr double kBusyWindowSeconds = 5;
constexpr int kBusyWindowFrames = 300;

// One headless battle of `song` on hard with the scripted player, as `tapline --headless
// --autoplay` builds it.
class HeadlessBattle {
public:
    explicit HeadlessBattle(const std::string& song) : folder_() {
        eng::Log::setPrinting(false);
        cl_.headless = true;
        cl_.song = song;
        cl_.difficulty = kDifficulty;
        cl_.dataDir = folder_.path();
        engine_.emplace(app::engineConfig(cl_, true));
        app::installServices(*engine_, cl_);
        started_ = app::startBattle(*engine_, song, kDifficulty, {.keyboardLanes = false}, failed_);
        if (started_) autoplay_.emplace(*engine_, 0.0);
    }

    eng::Engine& engine() { return *engine_; }
    bool started() const { return started_ && !*failed_; }
    const bool& failed() const { return *failed_; }

    static tap::GameController* battle() { return tap::GameController::THIS.get(); }
    static float songClock() {
        const tap::GameController* b = battle();
        const tap::MusicController* music = b ? b->musicController.get() : nullptr;
        return music ? music->GetCurrentTimePlay() : 0.0f;
    }

    // Steps until the battle is playing; false when it never gets there.
    bool stepUntilPlaying() {
        while (started() && !engine_->quitRequested() && engine_->time().unscaledTime() < app::BattleSummary::kLoadSeconds) {
            engine_->step();
            if (const tap::GameController* b = battle(); b && b->isPlaying()) return true;
        }
        return false;
    }

private:
    app::TemporaryDataFolder folder_;
    app::CommandLine cl_;
    std::optional<eng::Engine> engine_;
    std::shared_ptr<bool> failed_ = std::make_shared<bool>(false);
    bool started_ = false;
    std::optional<app::Autoplay> autoplay_;
};

// The start of the kBusyWindowSeconds stretch with the most notes of either side.
float busiestStretchStart(const tap::LevelData& chart) {
    std::vector<float> starts;
    for (const tap::LevelSegment& segment : chart.segments)
        for (const std::vector<tap::LevelRow>& group : segment.notes)
            for (const tap::LevelRow& row : group) starts.push_back(row.start_time);
    std::sort(starts.begin(), starts.end());
    std::size_t best = 0, first = 0;
    float bestStart = 0;
    for (std::size_t last = 0; last < starts.size(); ++last) {
        while (starts[last] - starts[first] > kBusyWindowSeconds) ++first;
        if (last - first + 1 > best) {
            best = last - first + 1;
            bestStart = starts[first];
        }
    }
    return bestStart;
}

// One battle frame in the busiest five seconds of the densest hard chart: notes on screen,
// spawning, judging the scripted player's touches, characters, camera, lanes and HUD.
void BM_BattleFrameDensestChart(benchmark::State& state) {
    HeadlessBattle run(kDensestSong);
    if (!run.stepUntilPlaying()) {
        state.SkipWithError("the battle did not start");
        return;
    }
    const float busyStart = busiestStretchStart(HeadlessBattle::battle()->musicController->levelData);
    while (HeadlessBattle::songClock() < busyStart && HeadlessBattle::battle()->isPlaying()) run.engine().step();

    std::int64_t notesOnScreen = 0;
    for (auto _ : state) {
        run.engine().step();
        if (const tap::GameController* b = HeadlessBattle::battle()) notesOnScreen += b->boxInScreenCount;
    }
    const tap::GameController* b = HeadlessBattle::battle();
    if (!b || !b->isPlaying()) state.SkipWithError("the song ended inside the measured stretch");
    state.counters["notesOnScreen"] = benchmark::Counter(static_cast<double>(notesOnScreen) / kBusyWindowFrames);
    state.counters["songAt"] = busyStart;
}
BENCHMARK(BM_BattleFrameDensestChart)->Iterations(kBusyWindowFrames)->Unit(benchmark::kMillisecond);

// The longest demo song on hard with the scripted player, from building the engine and the scene
// to the summary line; songPerWall is simulated song time over wall time.
void BM_WholeSongHeadless(benchmark::State& state) {
    double songSeconds = 0, wallSeconds = 0;
    for (auto _ : state) {
        const auto wallStart = std::chrono::steady_clock::now();
        HeadlessBattle run(kLongestSong);
        app::BattleSummary summary(kLongestSong, kDifficulty);
        const tap::GameController* battle = summary.run(run.engine(), 0, run.failed());
        if (!battle || summary.end() != app::BattleSummary::End::Song) {
            state.SkipWithError("the song did not play to its end");
            return;
        }
        benchmark::DoNotOptimize(summary.json(*battle, run.engine().time().frameCount()));
        songSeconds += HeadlessBattle::songClock();
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    }
    state.counters["songSeconds"] = songSeconds / static_cast<double>(state.iterations());
    state.counters["songPerWall"] = wallSeconds > 0 ? songSeconds / wallSeconds : 0;
}
BENCHMARK(BM_WholeSongHeadless)->Iterations(3)->Unit(benchmark::kMillisecond);

// Reading the densest hard chart from its map, as the music controller does at set-up.
void BM_LoadDensestChart(benchmark::State& state) {
    HeadlessBattle run(kDensestSong);
    if (!run.stepUntilPlaying()) {
        state.SkipWithError("the battle did not start");
        return;
    }
    const tap::GameController* battle = HeadlessBattle::battle();
    const tap::MapData* map = battle->battleMap().get();
    const std::string fileName = std::string(kDensestSong) + "-" + kDifficulty;
    int notes = 0;
    for (auto _ : state) {
        std::optional<tap::LevelData> chart = tap::LevelData::Load(kDensestSong, fileName, map);
        if (!chart) {
            state.SkipWithError("the chart could not be read");
            return;
        }
        notes = chart->numNote;
        benchmark::DoNotOptimize(chart);
    }
    state.counters["notes"] = notes;
}
BENCHMARK(BM_LoadDensestChart)->Unit(benchmark::kMicrosecond);

} // namespace
