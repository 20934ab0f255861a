#pragma once
#include <cstdint>
#include <string>

namespace eng {
class Engine;
}
namespace tap {
class GameController;
}

namespace app {

// Watches a headless battle frame by frame: how it ends (the song's end, health run out, or a
// limit of simulated seconds) and the highest perfect combo, and writes the run's one JSON line.
class BattleSummary {
public:
    enum class End { None, Song, Health, Seconds };

    BattleSummary(std::string song, std::string difficulty) : song_(std::move(song)), difficulty_(std::move(difficulty)) {}

    // After each frame; `sceneSeconds` of simulated time since the scene started, `limit` the
    // run's limit (0: none).
    void observe(const tap::GameController* battle, double sceneSeconds, double limit);
    End end() const { return end_; }
    int maxPerfectCombo() const { return maxPerfectCombo_; }

    // Steps `engine` until the battle ends as observe tells (`limit` seconds, 0 for none); the
    // battle, or none when it could not be played: `failed` turned true, the run was asked to
    // quit (a battle that cannot start leaves through the quit request), or no battle appeared
    // within kLoadSeconds.
    const tap::GameController* run(eng::Engine& engine, double limit, const bool& failed);
    static constexpr double kLoadSeconds = 10;

    std::string json(const tap::GameController& battle, std::uint64_t frames) const;
    static const char* endName(End end);

private:
    std::string song_;
    std::string difficulty_;
    End end_ = End::None;
    int maxPerfectCombo_ = 0;
};

} // namespace app
