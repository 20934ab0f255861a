#pragma once
#include "battle/IGameController.h"
#include "content/MapData.h"
#include "engine/Engine.h"
#include "engine/EngineConfig.h"

#include "engine/CallLog.h"

#include <filesystem>
#include <vector>

namespace test {

// A headless engine's settings at `frameStep`, with its content and data folders below `tmp`.
inline eng::EngineConfig headlessIn(const std::filesystem::path& tmp, double frameStep) {
    eng::EngineConfig c = headless();
    c.frameDt = frameStep;
    c.contentRoot = tmp / "content";
    c.dataDir = tmp / "data";
    std::filesystem::create_directories(c.contentRoot);
    std::filesystem::create_directories(c.dataDir);
    return c;
}

// Stands in for the battle controller: holds a map and a state, and records the calls the
// music clock, the song player and the health make on it.
class FakeGameController : public tap::IGameController {
public:
    eng::Ref<tap::MapData> battleMap() const override { return map; }
    tap::GameState battleState() const override { return state; }
    void startGame(int mode) override { startCalls.push_back(mode); }
    void PreGameOver() override { ++preGameOverCalls; }
    float frameStep() const override { return static_cast<float>(engine().time().dt()); }
    eng::Ref<tap::MusicController> battleMusic() const override { return music; }
    float battleBoxSpeed() const override { return boxSpeed; }

    eng::Ref<tap::MapData> map;
    tap::GameState state = tap::GameState::PREPARING;
    std::vector<int> startCalls;
    int preGameOverCalls = 0;
    eng::Ref<tap::MusicController> music;
    float boxSpeed = 8;

protected:
    void onWake() override { THIS = this; }
};

} // namespace test
