#pragma once
#include "BattleFixture.h"

#include "battle/BattleComponents.h"
#include "battle/MusicController.h"
#include "battle/MusicPlayer.h"
#include "content/MapData.h"
#include "core/GameConstants.h"
#include "core/ITickable.h"
#include "core/Song.h"
#include "engine/AudioClip.h"
#include "engine/AudioSystem.h"
#include "engine/Engine.h"
#include "engine/Json.h"

#include "engine/CallLog.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace test {

// A beat receiver that notes the tempo of every beat and the frame it came in.
class BeatEar : public eng::Component, public tap::ITickable {
public:
    void Tick(int bpm) override {
        tempos.push_back(bpm);
        frames.push_back(engine().time().frameCount());
    }
    std::vector<int> tempos;
    std::vector<std::uint64_t> frames;
};

// A headless engine with sound and an empty content folder, a stand-in battle controller,
// and the music clock with its song player and one beat receiver on its tick list. The
// frames on which the clock raised its beat event are kept in `beatFrames`.
class MusicControllerFixture : public ::testing::Test {
protected:
    explicit MusicControllerFixture(double frameStep = 1.0 / 60) : engine(config(frameStep)) {
        tap::GameConstants::restoreDefaults(nullptr, nullptr);
        eng::installAudio(engine);
        static const bool registered = (tap::registerBattleComponents(), true);
        (void)registered;
        controller = engine.createObject("Game")->add<FakeGameController>();
        eng::SceneObject* clock = engine.createObject("Music");
        player = clock->add<tap::MusicPlayer>();
        music = clock->add<tap::MusicController>();
        music->musicPlayer = player;
        controller->music = music;
        ear = engine.createObject("Ear")->add<BeatEar>();
        music->listTick.emplace_back(&ear->object());
        music->onBPMTick.connect([this](int bpm) {
            beatFrames.push_back(frame());
            beatTempos.push_back(bpm);
        });
    }
    ~MusicControllerFixture() override { tap::GameConstants::restoreDefaults(nullptr, nullptr); }

    eng::EngineConfig config(double frameStep) const { return headlessIn(tmp.path(), frameStep); }

    std::uint64_t frame() { return engine.time().frameCount(); }

    // Song "s1" without voices whose chart files are named after `fileId`.
    static std::shared_ptr<const tap::Song> song(const std::string& fileId = "tune") {
        return std::make_shared<tap::Song>("s1", fileId, "Tune", "Band", true, false, true, false);
    }

    // A chart text: {"bpm": bpm, "num_note": numNote, "track_1": segments}.
    static std::string chart(int bpm, const eng::Json& segments = eng::Json::array(), int numNote = 0) {
        return eng::Json{{"bpm", bpm}, {"num_note", numNote}, {"track_1", segments}}.dump();
    }

    // The battle's map: an instrumental of `seconds` (none for 0) and `chartText` at every
    // difficulty (none when empty, so the chart comes from the content).
    tap::MapData& useMap(double seconds, const std::string& chartText) {
        auto* map = engine.createObject("Map")->add<tap::MapData>();
        if (seconds > 0) map->musicInst = eng::AudioClip::withLength("inst", seconds);
        if (!chartText.empty()) map->noteDatas = {chartText, chartText, chartText};
        controller->map = map;
        return *map;
    }

    // Init and LoadMusic for a map of `seconds` with `chartText`; the audio is ready after
    // the frame this steps.
    void startSong(double seconds, const std::string& chartText) {
        useMap(seconds, chartText);
        const auto s = song();
        music->Init(s, controller);
        music->LoadMusic(s);
        engine.step();
        ASSERT_EQ(controller->startCalls, std::vector<int>{1});
    }

    TempFolder tmp;
    eng::Engine engine;
    FakeGameController* controller = nullptr;
    tap::MusicPlayer* player = nullptr;
    tap::MusicController* music = nullptr;
    BeatEar* ear = nullptr;
    std::vector<std::uint64_t> beatFrames;
    std::vector<int> beatTempos;
};

} // namespace test
