#pragma once
#include "BattleFixture.h"

#include "battle/BattleComponents.h"
#include "battle/BoxBase.h"
#include "battle/GameController.h"
#include "battle/HealthBar.h"
#include "battle/MusicController.h"
#include "battle/MusicPlayer.h"
#include "content/Character.h"
#include "content/MapData.h"
#include "core/GameConstants.h"
#include "core/LevelController.h"
#include "core/Song.h"
#include "engine/AudioClip.h"
#include "engine/AudioSystem.h"
#include "engine/Camera.h"
#include "engine/Content.h"
#include "engine/Engine.h"
#include "engine/EngineComponents.h"
#include "engine/Input.h"
#include "engine/Json.h"
#include "engine/Template.h"

#include "engine/CallLog.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace test {

// One chart row: a note in `lane` at chart time `start` (seconds) lasting `length` seconds,
// the player's when `player` (no swaps).
inline eng::Json noteRow(float start, int lane, bool player, float length = 0) {
    return eng::Json{{"start_time", start},
                     {"note_id", lane},
                     {"mustHitSection", player},
                     {"length", length},
                     {"notes", eng::Json::array({eng::Json{{"note_id", lane}, {"start_time", start}}})}};
}

// A chart of one segment holding `groups` (each released to the spawner together); its note
// count is the number of rows.
inline eng::Json chartOf(const std::vector<std::vector<eng::Json>>& groups, int bpm = 120, float speedOffset = 0) {
    eng::Json list = eng::Json::array();
    int rows = 0;
    for (const auto& group : groups) {
        list.push_back(eng::Json(group));
        rows += static_cast<int>(group.size());
    }
    return eng::Json{{"bpm", bpm},
                     {"num_note", rows},
                     {"speed_offset", speedOffset},
                     {"track_1", eng::Json::array({eng::Json{{"notes", list}}})}};
}

// What buildBattle sets up besides the chart.
struct BattleSetup {
    // Length of the instrumental clip.
    double songSeconds = 30;
    // The song has a voices track of the same length.
    bool voices = false;
};

// A headless engine with sound and its own content and data folders, and a small "Game" scene
// built from templates: camera (size 5 at the origin), a stage with two characters (opponent
// at x −2, player at x 2), the note container, four lane transforms at y 6 (x −1.8, −0.6, 0.6,
// 1.8), the tap line at y −2.9 with one press animation per lane, the top marker at 5.5 and the
// bottom marker at −6.5, a health bar, a HUD, the music clock with its song player, and the
// note, hit-effect and tap-line templates. The song "s1" (chart file "tune") is the level
// selection's current song (index 1) in free play; its chart is written to the content folder
// and its instrumental is an in-memory clip on the map.
class BattleSceneFixture : public ::testing::Test {
protected:
    static constexpr float kLaneY = 6.0f;
    static constexpr float kTapLineY = -2.9f;
    static constexpr float kTopY = 5.5f;
    static constexpr float kBottomY = -6.5f;
    static constexpr std::array<float, 4> kLaneX = {-1.8f, -0.6f, 0.6f, 1.8f};
    static constexpr float kOpponentX = -2.0f;
    static constexpr float kPlayerX = 2.0f;
    static constexpr const char* kSongId = "s1";
    static constexpr const char* kChartFile = "tune";

    explicit BattleSceneFixture(double frameStep = 1.0 / 60) : engine(config(frameStep)) {
        tap::GameConstants::restoreDefaults(nullptr, nullptr);
        eng::installAudio(engine);
        static const bool registered = (eng::registerEngineComponents(), tap::registerBattleComponents(), true);
        (void)registered;
        addTemplates();
    }
    ~BattleSceneFixture() override { tap::GameConstants::restoreDefaults(nullptr, nullptr); }

    eng::EngineConfig config(double frameStep) const { return headlessIn(tmp.path(), frameStep); }

    // Writes `chart` as the song's chart, makes the level selection and builds the scene. The
    // controller starts on the next frame, loads the chart and the audio, and the audio is
    // ready the frame after; `beforeStart` runs on the built scene before that first frame.
    void buildBattle(const eng::Json& chart, BattleSetup setup = {}, const std::function<void()>& beforeStart = {}) {
        tmp.write(std::string("content/Level/") + kChartFile + ".json", chart.dump());
        level = engine.createObject("Level")->add<tap::LevelController>();
        song = std::make_shared<tap::Song>(kSongId, kChartFile, "Tune", "Band", true, false, true, setup.voices);
        // Second in the list: the first song of a list can never be lost.
        level->listSong = {std::make_shared<tap::Song>("s0", "first", "First", "Band", true, false, true, false), song};
        level->currentSongId = 1;
        level->gameMode = tap::LevelController::GameMode::FreePlay;
        level->gameDifficultMode = tap::LevelController::DifficultMode::normal;

        root = engine.content().loadTemplate("test/Game")->instantiate(engine);
        controller = root->get<tap::GameController>();
        map = root->find("Background/Map")->get<tap::MapData>();
        music = root->find("Music")->get<tap::MusicController>();
        player = root->find("Music")->get<tap::MusicPlayer>();
        health = root->find("Health")->get<tap::HealthBar>();
        camera = root->find("Camera")->get<eng::Camera>();
        map->musicInst = eng::AudioClip::withLength("inst", setup.songSeconds);
        if (setup.voices) map->musicVoice = eng::AudioClip::withLength("voices", setup.songSeconds);
        // The battle set-up's health wiring.
        health->Reset(*map);
        health->onDie.add([this] {
            if (tap::GameController* c = controller.get()) c->PreGameOver();
        });
        if (beforeStart) beforeStart();
    }

    // Frames until `done` holds; false when `maxFrames` ran out first.
    bool stepUntil(const std::function<bool()>& done, int maxFrames = 6000) {
        return engine.stepUntil(done, maxFrames);
    }
    // Frames until the song clock reaches `seconds`.
    bool stepUntilSongTime(float seconds, int maxFrames = 6000) {
        return stepUntil([&] { return songTime() >= seconds; }, maxFrames);
    }
    // Frames until the battle is PLAYING.
    bool stepUntilPlaying(int maxFrames = 600) {
        return stepUntil([&] { return controller->gameState == tap::GameState::PLAYING; }, maxFrames);
    }
    // Frames until the instrumental plays.
    bool stepUntilMusic(int maxFrames = 900) {
        return stepUntil([&] { return musicPlaying(); }, maxFrames);
    }

    // Frames until note `boxId` first reaches the tap line; the song clock of that frame (-1
    // when it never does).
    float songTimeAtLine(int boxId) {
        const bool reached = stepUntil([&] {
            const tap::BoxBase* box = note(boxId);
            return box && box->object().worldPosition().y <= kTapLineY;
        });
        return reached ? songTime() : -1;
    }

    float songTime() const { return music->GetCurrentTimePlay(); }
    bool musicPlaying() const { return player->audioSource && player->audioSource->isPlaying(); }
    // Song time at which a note of chart time `start` reaches the tap line (no note delay).
    static float dueTime(float start) {
        return start + tap::GameConstants::musicTimeOffset + tap::GameConstants::chartTimeOffset;
    }

    // The pixel of lane `lane` on the tap line.
    eng::Vec2 lanePixel(int lane) const {
        return camera->worldToScreen({kLaneX[static_cast<std::size_t>(lane)], kTapLineY, 0});
    }
    // Touches: a finger goes down on (or is lifted from) a lane at the tap line; seen next frame.
    void pressLane(int lane, int finger = 0) { engine.input().fingerDown(finger, lanePixel(lane)); }
    void releaseLane(int lane, int finger = 0) { engine.input().fingerUp(finger, lanePixel(lane)); }
    // Down and up before the next frame.
    void tapLane(int lane, int finger = 0) { engine.input().tap(lanePixel(lane), finger); }

    // Texts of the log lines that contain `text`, in order.
    std::vector<std::string> logLines(std::string_view text) const {
        std::vector<std::string> out;
        for (const auto& line : engine.log().lines())
            if (line.text.find(text) != std::string::npos) out.push_back(line.text);
        return out;
    }

    // The notes in the container, in the order they were first made.
    std::vector<tap::BoxBase*> notes() const {
        std::vector<tap::BoxBase*> out;
        for (const auto& child : object("Notes").children())
            if (auto* box = child->get<tap::BoxBase>(); box && child->activeSelf()) out.push_back(box);
        return out;
    }
    // The note spawned `boxId`-th (ids count from 1); null until then or once it left.
    tap::BoxBase* note(int boxId) const {
        for (tap::BoxBase* box : notes())
            if (box->boxID == boxId) return box;
        return nullptr;
    }

    eng::SceneObject& object(std::string_view path) const { return *root->find(path); }
    tap::Character& opponentCharacter() const { return *map->opPlayer; }
    tap::Character& playerCharacter() const { return *map->myPlayer; }

    TempFolder tmp;
    eng::Engine engine;
    eng::Ref<tap::LevelController> level;
    std::shared_ptr<tap::Song> song;
    eng::SceneObject* root = nullptr;
    eng::Ref<tap::GameController> controller;
    eng::Ref<tap::MapData> map;
    eng::Ref<tap::MusicController> music;
    eng::Ref<tap::MusicPlayer> player;
    eng::Ref<tap::HealthBar> health;
    eng::Ref<eng::Camera> camera;

private:
    static eng::Json laneObjects(const char* prefix, float y, const eng::Json& components) {
        eng::Json list = eng::Json::array();
        for (std::size_t i = 0; i < kLaneX.size(); ++i)
            list.push_back(eng::Json{
                {"name", prefix + std::to_string(i)}, {"position", {kLaneX[i], y, 0}}, {"components", components}});
        return list;
    }
    static eng::Json lanePaths(const char* parent, const char* prefix) {
        eng::Json list = eng::Json::array();
        for (std::size_t i = 0; i < kLaneX.size(); ++i)
            list.push_back(std::string("#/") + parent + "/" + prefix + std::to_string(i));
        return list;
    }
    static eng::Json sprite(const char* name) {
        return eng::Json{{"name", name}, {"components", eng::Json::array({eng::Json{{"type", "SpriteRenderer"}}})}};
    }

    void addTemplates() {
        eng::Content& content = engine.content();
        content.addTemplate(
            "test/ShortNote",
            eng::Json{{"name", "ShortNote"},
                      {"components", eng::Json::array({eng::Json{{"type", "BoxBase"}, {"icon", "#/Icon"}}})},
                      {"children", eng::Json::array({sprite("Icon")})}});
        content.addTemplate(
            "test/LongNote",
            eng::Json{
                {"name", "LongNote"},
                {"components", eng::Json::array({eng::Json{{"type", "BoxBase"},
                                                           {"icon", "#/Icon"},
                                                           {"lineObj", "#/Line"},
                                                           {"line", "#/Line"},
                                                           {"lineEnd", "#/Line/End"}}})},
                {"children",
                 eng::Json::array({sprite("Icon"),
                                   eng::Json{{"name", "Line"},
                                             {"components", eng::Json::array({eng::Json{{"type", "SpriteRenderer"}}})},
                                             {"children", eng::Json::array({sprite("End")})}}})}});
        content.addTemplate(
            "test/HitEffect",
            eng::Json{{"name", "HitEffect"}, {"components", eng::Json::array({eng::Json{{"type", "TouchEffect"}}})}});
        const eng::Json press = eng::Json::array(
            {eng::Json{{"type", "SpriteRenderer"}}, eng::Json{{"type", "ImageAnimate"}, {"autoPlay", false}}});
        content.addTemplate("test/TapArea",
                            eng::Json{{"name", "TapArea"}, {"children", laneObjects("Press", 0, press)}});

        const eng::Json character = eng::Json::array({eng::Json{{"type", "Character"}}});
        eng::Json controllerFields = {
            {"type", "GameController"},
            {"boxsContainer", "#/Notes"},
            {"boxSquareTemplate", "res:test/ShortNote"},
            {"boxSquareLongTemplate", "res:test/LongNote"},
            {"touchEffectTemplate", "res:test/HitEffect"},
            {"gDefaultTapArea", "res:test/TapArea"},
            {"defaulBoxPos", lanePaths("Lanes", "Lane")},
            {"mainCamera", "#/Camera"},
            {"musicController", "#/Music"},
            {"bottom1Transform", "#/Bottom"},
            {"topTransform", "#/Top"},
            {"tTapArea", "#/TapLine"},
            {"background", "#/Background"},
            {"healthBar", "#/Health"},
            {"gGameOver", "#/GameOver"},
            {"gameUI", "#/UI"},
            {"mapData", "#/Background/Map"},
            {"listTouchEffect", lanePaths("TapLine", "Press")},
        };
        eng::Json children = eng::Json::array({
            eng::Json{{"name", "Camera"},
                      {"position", {0, 0, -10}},
                      {"components", eng::Json::array({eng::Json{{"type", "Camera"}, {"size", 5}}})}},
            eng::Json{
                {"name", "Background"},
                {"children",
                 eng::Json::array({eng::Json{
                     {"name", "Map"},
                     {"components", eng::Json::array({eng::Json{{"type", "MapData"},
                                                                {"myPlayer", "#/Background/Map/Player"},
                                                                {"opPlayer", "#/Background/Map/Opponent"}}})},
                     {"children",
                      eng::Json::array(
                          {eng::Json{{"name", "Opponent"}, {"position", {kOpponentX, 0, 0}}, {"components", character}},
                           eng::Json{
                               {"name", "Player"}, {"position", {kPlayerX, 0, 0}}, {"components", character}}})}}})}},
            eng::Json{{"name", "Notes"}},
            eng::Json{{"name", "Lanes"}, {"children", laneObjects("Lane", kLaneY, eng::Json::array())}},
            eng::Json{
                {"name", "TapLine"}, {"position", {0, kTapLineY, 0}}, {"children", laneObjects("Press", 0, press)}},
            eng::Json{{"name", "Top"}, {"position", {0, kTopY, 0}}},
            eng::Json{{"name", "Bottom"}, {"position", {0, kBottomY, 0}}},
            eng::Json{{"name", "Health"},
                      {"components", eng::Json::array({eng::Json{{"type", "HealthBar"}, {"gameController", "#"}}})}},
            eng::Json{{"name", "UI"}, {"components", eng::Json::array({eng::Json{{"type", "GameUI"}}})}},
            eng::Json{{"name", "GameOver"}, {"active", false}},
            eng::Json{
                {"name", "Music"},
                {"components", eng::Json::array({eng::Json{{"type", "MusicPlayer"}},
                                                 eng::Json{{"type", "MusicController"}, {"musicPlayer", "#/Music"}}})}},
        });
        content.addTemplate(
            "test/Game",
            eng::Json{{"name", "Game"}, {"components", eng::Json::array({controllerFields})}, {"children", children}});
    }
};

} // namespace test
