#pragma once
#include "battle/BattleSceneFixture.h"

#include "engine/AudioFixtures.h"
#include "engine/Settings.h"

#include <string>

namespace test {

// The battle scene as the game builds it: a stage object (`background`) and no map, tap line or
// press animations of its own, so the battle set-up builds them from content. The song "s1"
// has its map "maps/s1" (player, opponent, girlfriend, the test tap line, a 2 s instrumental
// in the content folder); "chars/<id>" templates can be added by the tests.
class SetupFixture : public BattleSceneFixture {
protected:
    static constexpr int kMapHealth = 80;

    SetupFixture() {
        const std::vector<std::uint8_t> wav = wavBytes(2.0);
        tmp.write("content/MusicData/tune_Inst.wav", std::string(wav.begin(), wav.end()));
        engine.content().addTemplate("maps/s1", mapTemplate("SongMap", "Hero", "Rival", "Friend"));
        engine.content().addTemplate("test/SetupGame", sceneTemplate());
    }

    // A map like a demo map: three singers on a stage, the tap line and music.
    static eng::Json mapTemplate(const std::string& name, const std::string& hero, const std::string& rival,
                                 const std::string& friendName) {
        const auto singer = [](const std::string& n, double x) {
            return eng::Json{{"name", n}, {"position", {x, -2, 0}}, {"components", {{{"type", "Character"}}}}};
        };
        return {{"name", name},
                {"position", {0, 0.5, 0}},
                {"components",
                 {{{"type", "MapData"},
                   {"myPlayer", "#/" + hero},
                   {"opPlayer", "#/" + rival},
                   {"girlFriendPlayer", "#/" + friendName},
                   {"listTick", {"#/Lamp"}},
                   {"tapArea", "res:test/TapArea"},
                   {"maxHealth", kMapHealth},
                   {"musicInst", "res:MusicData/tune_Inst"}}}},
                {"children", {singer(hero, 1.5), singer(rival, -1.5), singer(friendName, 0), {{"name", "Lamp"}}}}};
    }

    // A singer alone, as "chars/<id>" holds it.
    void addCharacter(const std::string& id) {
        engine.content().addTemplate("chars/" + id,
                                     eng::Json{{"name", id}, {"components", {{{"type", "Character"}}}}});
    }

    // Makes the level selection with the song and builds the scene; the set-up runs on the
    // first frame. `song` may be replaced before (a pack song, another id).
    void buildSetupScene(const std::function<void()>& beforeStart = {}) {
        tmp.write(std::string("content/Level/") + kChartFile + ".json",
                  chartOf({{noteRow(1.0f, 0, true)}}).dump());
        level = engine.createObject("Level")->add<tap::LevelController>();
        if (!song) song = std::make_shared<tap::Song>(kSongId, kChartFile, "Tune", "Band", true, false, true, false);
        level->listSong = {std::make_shared<tap::Song>("s0", "first", "First", "Band", true, false, true, false), song};
        level->currentSongId = 1;
        level->gameMode = tap::LevelController::GameMode::FreePlay;
        root = engine.content().loadTemplate("test/SetupGame")->instantiate(engine);
        controller = root->get<tap::GameController>();
        music = root->find("Music")->get<tap::MusicController>();
        player = root->find("Music")->get<tap::MusicPlayer>();
        health = root->find("Health")->get<tap::HealthBar>();
        camera = root->find("Camera")->get<eng::Camera>();
        if (beforeStart) beforeStart();
        engine.step();
        map = controller->mapData;
    }

    // Frames until the set-up has sent the battle back to the menus (the return's log line).
    bool leftForMenus(int maxFrames = 180) {
        return stepUntil([&] { return !logLines("there is no scene").empty(); }, maxFrames);
    }

    eng::Settings& settings() { return engine.settings(); }

private:
    static eng::Json sceneTemplate() {
        eng::Json lanes = eng::Json::array();
        eng::Json lanePaths = eng::Json::array();
        for (std::size_t i = 0; i < kLaneX.size(); ++i) {
            lanes.push_back({{"name", "Lane" + std::to_string(i)}, {"position", {kLaneX[i], kLaneY, 0}}});
            lanePaths.push_back("#/Lanes/Lane" + std::to_string(i));
        }
        const eng::Json fields{{"type", "GameController"},
                               {"boxsContainer", "#/Notes"},
                               {"boxSquareTemplate", "res:test/ShortNote"},
                               {"boxSquareLongTemplate", "res:test/LongNote"},
                               {"touchEffectTemplate", "res:test/HitEffect"},
                               {"gDefaultTapArea", "res:test/TapArea"},
                               {"defaulBoxPos", lanePaths},
                               {"mainCamera", "#/Camera"},
                               {"musicController", "#/Music"},
                               {"bottom1Transform", "#/Bottom"},
                               {"topTransform", "#/Top"},
                               {"background", "#/Background"},
                               {"healthBar", "#/Health"},
                               {"gameUI", "#/UI"}};
        return {{"name", "Game"},
                {"components", {fields}},
                {"children",
                 {{{"name", "Camera"}, {"position", {0, 0, -10}}, {"components", {{{"type", "Camera"}, {"size", 5}}}}},
                  {{"name", "Background"}, {"scale", {2, 2, 1}}},
                  {{"name", "Notes"}},
                  {{"name", "Lanes"}, {"children", lanes}},
                  {{"name", "Top"}, {"position", {0, kTopY, 0}}},
                  {{"name", "Bottom"}, {"position", {0, kBottomY, 0}}},
                  {{"name", "Health"}, {"components", {{{"type", "HealthBar"}, {"gameController", "#"}}}}},
                  {{"name", "UI"}, {"components", {{{"type", "GameUI"}}}}},
                  {{"name", "Music"},
                   {"components", {{{"type", "MusicPlayer"}}, {{"type", "MusicController"}, {"musicPlayer", "#/Music"}}}}}}}};
    }
};

} // namespace test
