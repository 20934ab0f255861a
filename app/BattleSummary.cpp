/*
 * Steps a battle to its end and turns the outcome into one JSON line. run hands the battle to
 * observe after each engine step; observe keeps the first ending it sees and the highest perfect
 * combo, and json joins these with the counters read from the battle.
 */
#include "app/BattleSummary.h"

#include "battle/GameController.h"
#include "battle/HealthBar.h"
#include "battle/MusicController.h"
#include "engine/Engine.h"
#include "engine/Log.h"

#include <optional>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace app {

void BattleSummary::observe(const tap::GameController* battle, double sceneSeconds, double limit) {
    if (end_ != End::None) return;
    if (battle) {
        maxPerfectCombo_ = std::max(maxPerfectCombo_, battle->perfectCombo);
        // The end of the music moves to PRE_GAME_OVER, the battle's game-over entry to GAME_OVER.
        if (battle->gameState == tap::GameState::PRE_GAME_OVER) end_ = End::Song;
        if (battle->gameState == tap::GameState::GAME_OVER) end_ = End::Health;
    }
    // A song or health ending found in the same frame wins over the limit.
    if (end_ == End::None && limit > 0 && sceneSeconds >= limit) end_ = End::Seconds;
}

const tap::GameController* BattleSummary::run(eng::Engine& engine, double limit, const bool& failed) {
    std::optional<double> sceneStart;
    while (end_ == End::None) {
        engine.step();
        const double now = engine.time().unscaledTime();
        const tap::GameController* battle = tap::GameController::THIS.get();
        // The step in which the battle appeared counts as scene time: with a step of 0.5 s the
        // first observed frame has sceneSeconds 0.5, not 0.
        if (battle && !sceneStart) sceneStart = now - engine.time().unscaledDt();
        // Tested before observe, so a failure or quit request yields null even in a frame where
        // the battle ends. `failed` is a reference, so work done inside step can raise it.
        if (failed || engine.quitRequested()) return nullptr;
        if (!battle && now > kLoadSeconds) {
            eng::Log::error("No battle started within {} seconds", kLoadSeconds);
            return nullptr;
        }
        observe(battle, sceneStart ? now - *sceneStart : 0, limit);
    }
    return tap::GameController::THIS.get();
}

const char* BattleSummary::endName(End end) {
    switch (end) {
    case End::Song: return "song";
    case End::Health: return "health";
    case End::Seconds: return "seconds";
    case End::None: break;
    }
    return "none";
}

std::string BattleSummary::json(const tap::GameController& battle, std::uint64_t frames) const {
    const tap::HealthBar* health = battle.healthBar.get();
    const tap::MusicController* music = battle.musicController.get();
    const double accuracy = std::round(static_cast<double>(battle.GetAccuracy()) * 100) / 100;
    // The maximum is taken again with the battle's current combo, so one that observe has not seen
    // still counts.
    return fmt::format(
        R"({{"song":"{}","difficulty":"{}","end":"{}","score":{},"perfectCombo":{},"maxPerfectCombo":{},)"
        R"("perfect":{},"good":{},"cool":{},"bad":{},"miss":{},"accuracy":{:.2f},"health":{},"frames":{},)"
        R"("songSeconds":{:.3f}}})",
        song_, difficulty_, endName(end_), battle.score, battle.perfectCombo,
        std::max(maxPerfectCombo_, battle.perfectCombo), battle.perfectCount, battle.goodCount, battle.coolCount,
        battle.badCount, battle.missCount, accuracy, health ? health->health : 0, frames,
        music ? music->GetCurrentTimePlay() : 0.0f);
}

} // namespace app
