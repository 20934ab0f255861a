#pragma once
#include "battle/BattleComponents.h"
#include "battle/MusicPlayer.h"
#include "content/MapData.h"
#include "core/Song.h"
#include "engine/AudioSystem.h"
#include "engine/Engine.h"
#include "engine/Template.h"

#include "engine/AudioFixtures.h"
#include "engine/CallLog.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace test {

// A headless engine with sound, its own content and data folders, and a song player built
// from a template. Counts the player's two events.
class MusicPlayerFixture : public ::testing::Test {
protected:
    using Clip = tap::MusicPlayer::Clip;

    MusicPlayerFixture() {
        eng::installAudio(engine);
        static const bool registered = (tap::registerBattleComponents(), true);
        (void)registered;
        const auto tree = eng::Json::parse(R"({"name":"Music","components":[{"type":"MusicPlayer"}]})");
        player = eng::Template("test/Music", tree).instantiate(engine)->get<tap::MusicPlayer>();
        player->onLoadMusicCompleted.connect([this] {
            ++completions;
            checksAtCompletion = lines("Load song complete").size();
        });
        player->onLoadMusicError.connect([this] { ++errors; });
    }

    eng::EngineConfig config() const {
        eng::EngineConfig c = headless();
        c.contentRoot = tmp / "content";
        c.dataDir = tmp / "data";
        std::filesystem::create_directories(c.contentRoot);
        std::filesystem::create_directories(c.dataDir);
        return c;
    }

    // A sound file of `seconds` below the temporary folder ("content/MusicData/beat.mp3").
    void writeSong(const std::string& rel, double seconds) const {
        const auto bytes = wavBytes(seconds, 8000, 1);
        tmp.write(rel, std::string(bytes.begin(), bytes.end()));
    }

    // Song "s1" whose music files are named after "beat".
    static std::shared_ptr<tap::Song> song(bool hasVocal) {
        return std::make_shared<tap::Song>("s1", "beat", "Beat", "Band", true, false, true, hasVocal);
    }

    tap::MapData& map(Clip inst, Clip voice) {
        auto* data = engine.createObject("Map")->add<tap::MapData>();
        data->musicInst = std::move(inst);
        data->musicVoice = std::move(voice);
        return *data;
    }

    static Clip clip(const char* name, double seconds = 60) { return eng::AudioClip::withLength(name, seconds); }

    // The texts of the log lines that start with `prefix`, in order.
    std::vector<std::string> lines(std::string_view prefix) const {
        std::vector<std::string> out;
        for (const auto& line : engine.log().lines())
            if (line.text.starts_with(prefix)) out.push_back(line.text);
        return out;
    }

    eng::AudioChannel& inst() const { return *player->audioSource; }
    eng::AudioChannel& voices() const { return *player->voiceSource; }

    TempFolder tmp;
    eng::Engine engine{config()};
    tap::MusicPlayer* player = nullptr;
    int completions = 0;
    int errors = 0;
    // How many load checks had been logged when completion was raised.
    std::size_t checksAtCompletion = 0;
};

} // namespace test
