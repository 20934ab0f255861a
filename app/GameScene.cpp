/*
 * Builds the battle scene in code and starts a chosen song in it. startBattle registers
 * buildGameScene as the scene's builder, lets selectSong record the song and difficulty in the
 * LevelController, then starts the scene at once or loads it when the song's pack has arrived.
 * buildGameScene reads the song data from that same LevelController, so the selection has to come
 * before the scene. It creates the objects and links them through the GameController's fields;
 * with keyboard lanes on, a routine on the controller then handles the lane keys and Escape each
 * frame.
 */
#include "app/GameScene.h"

#include "app/DevConsoleOverlay.h"
#include "app/UiElement.h"
#include "battle/DebugList.h"
#include "battle/GameController.h"
#include "battle/GameUI.h"
#include "battle/HealthBar.h"
#include "battle/MusicController.h"
#include "battle/MusicPlayer.h"
#include "battle/MusicTimeBar.h"
#include "content/AssetDeliveryDownload.h"
#include "core/GameStatic.h"
#include "core/LevelController.h"
#include "core/SceneNames.h"
#include "core/Song.h"
#include "core/SongCatalogue.h"
#include "core/ToastHolder.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasScaler.h"
#include "engine/Content.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Services.h"
#include "engine/Slider.h"
#include "engine/Template.h"
#include "engine/Text.h"
#include "platform/AppInfo.h"
#include "services/AdsManager.h"

#include <algorithm>
#include <array>
#include <string>

namespace app {
namespace {

using eng::Color;
using eng::SceneObject;
using eng::Vec2;

constexpr float kCameraDepth = -10;
constexpr Vec2 kReferenceScreen{540, 960};
// Half the view's height on the reference portrait screen (3.2 units either side across it), the
// size the positions below are laid out for; the set-up fits it to the screen.
constexpr float kCameraSize = 3.2f / (kReferenceScreen.x / kReferenceScreen.y);
// The view is 6.4 units wide on the reference screen, 1.6 for each lane, so the first centre is
// -3.2 + 0.8 = -2.4. The array's length is also the lane count that bindLaneKeys expects.
constexpr std::array<float, 4> kLaneX = {-2.4f, -0.8f, 0.8f, 2.4f};
// The reference view reaches 3.2 / 0.5625, about 5.69 units, above and below the centre, so the
// lane points lie just over its top edge.
constexpr float kLaneY = 6.0f;
constexpr float kTopY = 5.5f;
// Below the lower edge of the reference view, at about -5.69.
constexpr float kBottomY = -6.5f;
// Portrait: the width decides the scale, so the four lanes always fit across.
constexpr float kScreenMatch = 0;
// Lane keys: D F J K, and the arrows in the same order.
constexpr std::array<eng::Key, 4> kLaneKeys = {eng::Key::D, eng::Key::F, eng::Key::J, eng::Key::K};
constexpr std::array<eng::Key, 4> kLaneArrows = {eng::Key::Left, eng::Key::Down, eng::Key::Up, eng::Key::Right};
// The countdown's images, element 0 shown last.
constexpr std::array<const char*, 4> kCountDownTexts = {"Go!", "1", "2", "3"};

// Anchors on the parent's opposite corners with no size of its own make the rectangle cover the
// parent and follow its size.
eng::RectTransform* filling(eng::Engine& engine, const char* name, SceneObject* parent) {
    SceneObject* o = engine.createObject(name, parent);
    auto* rect = o->add<eng::RectTransform>();
    rect->setAnchors({0, 0}, {1, 1});
    rect->setSizeDelta({0, 0});
    rect->setAnchoredPosition({0, 0});
    return rect;
}

eng::Text* label(eng::RectTransform* at, std::string text, int size) {
    auto* t = at->object().add<eng::Text>();
    t->setText(std::move(text));
    t->setFontSize(size);
    t->setColor(Color::white());
    t->setAlignment({eng::HorizontalAlign::Center, eng::VerticalAlign::Middle});
    return t;
}

// A horizontal bar: its track, and the fill the slider stretches.
eng::Slider* bar(eng::Engine& engine, const char* name, SceneObject* parent, Vec2 position, Vec2 size, Color fill) {
    // Hung from the top centre of the parent, which is why callers pass a negative y: -70 is 70
    // reference units below the top edge.
    eng::RectTransform* track = element(engine, name, parent, position, size, {0.5f, 1});
    track->object().add<eng::Image>()->setColor({0.1f, 0.1f, 0.14f, 0.8f});
    // The fill lies in an area of its own as large as the track, and the slider stretches it
    // within that area.
    eng::RectTransform* fillRect = filling(engine, "Fill", &filling(engine, "Fill Area", &track->object())->object());
    fillRect->object().add<eng::Image>()->setColor(fill);
    auto* slider = track->object().add<eng::Slider>();
    slider->setFillRect(fillRect);
    slider->setValueWithoutNotify(0);
    return slider;
}

SceneObject* placed(eng::Engine& engine, const char* name, SceneObject* parent, eng::Vec3 position) {
    SceneObject* o = engine.createObject(name, parent);
    o->setLocalPosition(position);
    return o;
}

std::shared_ptr<const eng::Template> noteTemplate(eng::Engine& engine, const char* path) {
    // A missing template is logged and handed back as null; the scene is still built, with that
    // field of the controller empty.
    auto found = engine.content().loadTemplate(path);
    if (!found) eng::Log::error("Game scene: no note template {}", path);
    return found;
}

void buildHud(eng::Engine& engine, tap::GameController& controller) {
    SceneObject* canvas = engine.createObject("HUD");
    canvas->add<eng::Canvas>();
    auto* scaler = canvas->add<eng::CanvasScaler>();
    scaler->setReferenceResolution(kReferenceScreen);
    scaler->setMatch(kScreenMatch);

    auto* ui = canvas->add<tap::GameUI>();
    eng::RectTransform* score = element(engine, "Score", canvas, {0, 40}, {520, 40}, {0.5f, 0});
    ui->textInfo = label(score, "", 22);
    ui->listStartGame = {&score->object()};

    SceneObject* countDown = &filling(engine, "CountDown", canvas)->object();
    // The place in listCountDown is the number shown, with "Go!" at 0. The steps and their parent
    // both start hidden, so a step is seen only once both are active.
    for (const char* text : kCountDownTexts) {
        eng::RectTransform* step = element(engine, text, countDown, {0, 80}, {300, 160});
        label(step, text, 96);
        step->object().setActive(false);
        ui->listCountDown.push_back(&step->object());
    }
    countDown->setActive(false);
    ui->gStartGameCountDown = countDown;

    SceneObject* result = &filling(engine, "Result", canvas)->object();
    result->add<eng::Image>()->setColor({0, 0, 0, 0.6f});
    result->setActive(false);
    ui->gGameResult = result;
    controller.gameUI = ui;

    SceneObject* healthObject = &filling(engine, "HealthBar", canvas)->object();
    auto* health = healthObject->add<tap::HealthBar>();
    health->iconSlider = bar(engine, "Health", healthObject, {0, -70}, {420, 18}, {0.35f, 0.85f, 0.4f, 1});
    // The bar and the controller refer to each other; the controller's side is also what the run
    // summary reads the health from.
    health->gameController = &controller;
    controller.healthBar = health;

    SceneObject* timeObject = &filling(engine, "TimeBar", canvas)->object();
    auto* time = timeObject->add<tap::MusicTimeBar>();
    time->sliderTime = bar(engine, "Time", timeObject, {0, -30}, {420, 10}, {0.95f, 0.8f, 0.3f, 1});
    time->txtTimeLeft = label(element(engine, "TimeLeft", timeObject, {0, -48}, {200, 24}, {0.5f, 1}), "00:00", 18);

    // Messages of the battle (a song that cannot be loaded, say) show as toasts over the HUD.
    filling(engine, "Toasts", canvas)->object().add<tap::ToastHolder>();
}

// Binds the lane keys to the lanes' points on the tap line (again whenever the view moves them).
void bindLaneKeys(const tap::GameController& battle, std::array<Vec2, 4>& bound) {
    const eng::Camera* camera = battle.mainCamera.get();
    const SceneObject* line = battle.tTapArea.get();
    // Leaves the present bindings alone until the camera, the tap line and all the lanes exist.
    // windowControls calls again on the next frame, so nothing has to be reported. The size test
    // also guards the indexing below.
    if (!camera || !line || battle.defaulBoxPos.size() != kLaneX.size()) return;
    std::array<Vec2, 4> points{};
    for (std::size_t i = 0; i < points.size(); ++i) {
        const SceneObject* lane = battle.defaulBoxPos[i].get();
        if (!lane) return;
        // The lane gives x and the tap line gives y, because the lane points themselves sit above
        // the view at y = 6. Autoplay aims its touches at the same height.
        points[i] = camera->worldToScreen({lane->worldPosition().x, line->worldPosition().y, 0});
    }
    // Called every frame, so the keys are bound again only when a point has moved on the screen.
    if (points == bound) return;
    eng::KeyTouchMapper& keys = battle.engine().input().keyTouches();
    // The old points have to go first, as the binds below are made for the new ones only.
    keys.clear();
    for (std::size_t i = 0; i < points.size(); ++i) {
        keys.bind(kLaneKeys[i], points[i]);
        keys.bind(kLaneArrows[i], points[i]);
    }
    bound = points;
}

// Escape pauses a battle being played or counted down, and resumes a paused one.
void togglePause(tap::GameController& battle) {
    // Other states are left alone, so Escape does nothing once the battle is over.
    if (battle.gameState == tap::GameState::PLAYING || battle.gameState == tap::GameState::PREPARING)
        battle.PauseGame();
    else if (battle.gameState == tap::GameState::PAUSE)
        battle.ResumeGame();
}

// Both refs are taken by value, because the routine goes on after buildGameScene has returned and
// its local ref is gone. The routine ends when the battle ref turns empty.
eng::Routine windowControls(eng::Ref<tap::GameController> battle, eng::Ref<DevConsoleOverlay> console) {
    // Kept from frame to frame as the points last bound. Lanes at different x cannot all land on
    // the zero point, so the first complete set counts as a change and is bound.
    std::array<Vec2, 4> bound{};
    while (battle) {
        // holdsKeyboard stays true through the frame in which the console closes, so an Escape
        // that closes it does not also pause the battle here.
        if (console && console->holdsKeyboard()) {
            // Keys typed into the console play no lane; the binding comes back once it closes.
            battle->engine().input().keyTouches().clear();
            // Forgetting the points makes the next bindLaneKeys see a change. Without this the
            // view would look unmoved after the console closes, and the cleared lane keys would
            // stay unbound.
            bound = {};
        } else {
            bindLaneKeys(*battle, bound);
            if (battle->engine().input().keys().pressed(eng::Key::Escape)) togglePause(*battle);
        }
        co_await eng::nextFrame();
    }
}

} // namespace

void buildGameScene(eng::Engine& engine, const GameSceneOptions& options) {
    // May be null; the scene is then built without song data.
    const tap::LevelController* level = tap::LevelController::ins.get();

    // Wakes before the controller, which registers itself with it.
    auto* progress = engine.createObject("GameStatic")->add<tap::GameStatic>();
    progress->currentScreen = tap::GameStatic::ScreenType::GAME_SCREEN;
    if (level) progress->songData = level->songData;
    engine.createObject("AdsManager")->add<tap::AdsManager>();
    engine.createObject("DebugList")->add<tap::DebugList>();

    SceneObject* cameraObject = placed(engine, "Main Camera", nullptr, {0, 0, kCameraDepth});
    auto* camera = cameraObject->add<eng::Camera>();
    camera->setSize(kCameraSize);

    SceneObject* background = engine.createObject("background");
    SceneObject* controllerObject = engine.createObject("GameController");
    auto* controller = controllerObject->add<tap::GameController>();
    controller->mainCamera = camera;
    controller->background = background;

    SceneObject* field = engine.createObject("Field");
    SceneObject* lanes = engine.createObject("Lanes", field);
    // Filled from left to right, so the index is the lane number; bindLaneKeys pairs the keys with
    // the lanes by that index.
    for (std::size_t i = 0; i < kLaneX.size(); ++i)
        controller->defaulBoxPos.push_back(
            placed(engine, ("Lane" + std::to_string(i)).c_str(), lanes, {kLaneX[i], kLaneY, 0}));
    // Notes is a sibling of Lanes under Field, so the notes can scroll with their container while
    // the lane points stay where they are.
    controller->boxsContainer = engine.createObject("Notes", field);
    controller->topTransform = placed(engine, "Top", nullptr, {0, kTopY, 0});
    controller->bottom1Transform = placed(engine, "Bottom", nullptr, {0, kBottomY, 0});
    SceneObject* gameOver = engine.createObject("GameOver");
    gameOver->setActive(false);
    controller->gGameOver = gameOver;

    controller->boxSquareTemplate = noteTemplate(engine, "notes/ShortNote");
    controller->boxSquareLongTemplate = noteTemplate(engine, "notes/LongNote");
    controller->touchEffectTemplate = noteTemplate(engine, "notes/TapEffect");
    // The tap line, made under the controller by the battle set-up unless the map has its own.
    controller->gDefaultTapArea = noteTemplate(engine, "notes/TapArea");

    // The player and its controller share one object. Autoplay finds out whether music is playing
    // by going from the battle to this controller, then to its player and the audio source.
    SceneObject* musicObject = engine.createObject("Music");
    auto* player = musicObject->add<tap::MusicPlayer>();
    auto* music = musicObject->add<tap::MusicController>();
    music->musicPlayer = player;
    controller->musicController = music;

    buildHud(engine, *controller);
    // Stays empty outside development builds, which windowControls allows for.
    eng::Ref<DevConsoleOverlay> console;
    // Without an AppInfo service the run counts as no development build.
    if (const auto* app = engine.services().get<platform::AppInfo>(); app && app->developmentBuild)
        console = DevConsoleOverlay::build(engine);
    // Comes after the console is built, since the routine copies the ref as it is created. Escape
    // is handled in the same routine, so turning keyboard lanes off also turns off pausing by that
    // key.
    if (options.keyboardLanes) controller->startRoutine(windowControls(controller, console));
}

} // namespace app

namespace app {

std::shared_ptr<tap::Song> selectSong(eng::Engine& engine, const std::string& id, const std::string& difficulty) {
    using Difficulty = tap::LevelController::DifficultMode;
    // The difficulty is settled before a LevelController is looked up or made, so an unknown word
    // returns null with nothing created.
    Difficulty mode = Difficulty::normal;
    if (difficulty == "easy")
        mode = Difficulty::easy;
    else if (difficulty == "hard")
        mode = Difficulty::hard;
    else if (difficulty != "normal") {
        eng::Log::error("Unknown difficulty {} (easy, normal or hard)", difficulty);
        return nullptr;
    }
    // A selection that already exists is used again, with its song list; one is made only when
    // there is none.
    tap::LevelController* level = tap::LevelController::ins.get();
    if (!level) {
        // From a template, so the catalogue is read before the selection wakes and lists its songs.
        const eng::Template selection(
            "LevelController",
            eng::Json{{"name", "LevelController"},
                      {"components", eng::Json::array({eng::Json{{"type", "LevelController"},
                                                                 {"songData", "res:" + std::string(tap::SongCatalogue::kPath)}}})}});
        SceneObject* built = selection.instantiate(engine);
        level = built ? built->get<tap::LevelController>() : nullptr;
    }
    if (!level) {
        eng::Log::error("No level selection could be made");
        return nullptr;
    }
    const auto& songs = level->listSong;
    // Empty entries in the list are passed over. The test comes before StartGame, so an unknown id
    // is reported here and never reaches it.
    if (std::none_of(songs.begin(), songs.end(), [&](const auto& song) { return song && song->id == id; })) {
        eng::Log::error("Unknown song {}: the catalogue has no song of that id", id);
        return nullptr;
    }
    // The shared selection is changed only from here on, so an unknown id leaves the mode of an
    // existing one as it was.
    level->gameDifficultMode = mode;
    level->StartGame(tap::LevelController::GameMode::FreePlay, id, false);
    return level->GetCurrentSong();
}

bool startBattle(eng::Engine& engine, const std::string& id, const std::string& difficulty,
                 const GameSceneOptions& options, std::shared_ptr<bool> packFailed) {
    // The options are captured by value, because the builder runs when the scene loads, which can
    // be after this call has returned.
    engine.scenes().add(std::string(tap::SCENE_GAME), [options](eng::Engine& e) { buildGameScene(e, options); });
    const std::shared_ptr<tap::Song> song = selectSong(engine, id, difficulty);
    if (!song) return false;
    // A song without a week needs no pack, so the scene starts at once and the caller gets the
    // engine's own result.
    if (song->weekId.empty()) return engine.start(tap::SCENE_GAME);
    // The pack first, as the launchers do; the delivery is kept across scene loads.
    eng::Engine* host = &engine;
    // The callbacks can run after this function has returned, so they hold copies: the engine's
    // address, the week's name and a share in the flag. The engine itself has to outlive the
    // request.
    tap::AssetDeliveryDownload::Instance()->LoadPack(
        song, [host] { host->scenes().load(tap::SCENE_GAME); },
        [packFailed, week = song->weekId] {
            eng::Log::error("The pack {} could not be fetched, so the battle cannot start", week);
            *packFailed = true;
        });
    // With a pack, true means only that it was asked for. A later failure shows in *packFailed,
    // which the caller has to watch while it steps the engine.
    return true;
}

} // namespace app
