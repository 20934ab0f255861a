#include "battle/GameController.h"

#include "battle/GameUI.h"
#include "battle/HealthBar.h"
#include "battle/MusicController.h"
#include "battle/MusicPlayer.h"
#include "content/MapData.h"
#include "core/AudioManager2.h"
#include "core/GameConstants.h"
#include "core/GameStatic.h"
#include "core/ImageAnimate.h"
#include "core/LevelController.h"
#include "core/Song.h"
#include "engine/Camera.h"
#include "engine/Content.h"
#include "engine/Engine.h"
#include "engine/FieldReader.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Tweens.h"
#include "platform/Analytics.h"
#include "services/AdsManager.h"

#include <cmath>
#include <string>

namespace tap {
namespace {

using eng::Log;

// Seconds of the countdown after a pause.
constexpr float kResumeCountdown = 3.0f;
// A fresh start plays the music this long after the countdown begins (for travel times up to it).
constexpr float kStartCountdown = 3.0f;
// Where the test switch puts the bottom marker.
constexpr float kTestModeBottomY = -2.85f;
// The scroll clock sums single-precision frame steps: this much short of the travel time counts
// as there, far less than a frame.
constexpr float kLeadInSlack = 1e-4f;

// The current song's speed factor for the chosen difficulty; 1 without a level selection or song.
float currentSpeedMultiple() {
    const LevelController* level = LevelController::ins.get();
    if (!level) return 1;
    const std::shared_ptr<Song> song = level->GetCurrentSong();
    return song ? song->GetSpeedMultiple(level->gameDifficultMode) : 1;
}

} // namespace

eng::Ref<GameController> GameController::THIS;
bool GameController::notDie = false;
bool GameController::debugKeys = false;

void GameController::readFields(const eng::FieldReader& fields) {
    eng::Content& content = engine().content();
    const auto readTemplate = [&](std::string_view key, std::shared_ptr<const eng::Template>& out) {
        if (auto path = fields.asset(key)) out = content.loadTemplate(*path);
    };
    boxsContainer = fields.ref<eng::SceneObject>("boxsContainer");
    readTemplate("boxSquareTemplate", boxSquareTemplate);
    readTemplate("boxSquareLongTemplate", boxSquareLongTemplate);
    readTemplate("touchEffectTemplate", touchEffectTemplate);
    readTemplate("gDefaultTapArea", gDefaultTapArea);
    defaulBoxPos = fields.refs<eng::SceneObject>("defaulBoxPos");
    mainCamera = fields.ref<eng::Camera>("mainCamera");
    musicController = fields.ref<MusicController>("musicController");
    bottom1Transform = fields.ref<eng::SceneObject>("bottom1Transform");
    topTransform = fields.ref<eng::SceneObject>("topTransform");
    tTapArea = fields.ref<eng::SceneObject>("tTapArea");
    background = fields.ref<eng::SceneObject>("background");
    healthBar = fields.ref<HealthBar>("healthBar");
    gGameOver = fields.ref<eng::SceneObject>("gGameOver");
    gameUI = fields.ref<GameUI>("gameUI");
    mapData = fields.ref<MapData>("mapData");
    listTouchEffect = fields.refs<ImageAnimate>("listTouchEffect");
}

void GameController::onWake() {
    THIS = this;
    IGameController::THIS = this;
    if (GameStatic* progress = GameStatic::ins.get()) progress->gameController = this;
    // The engine has no frame-rate request: the window paces itself and headless runs fixed steps.
}

void GameController::onStart() {
    if (GameConstants::isTestMode)
        if (eng::SceneObject* bottom = bottom1Transform.get()) {
            eng::Vec3 p = bottom->localPosition();
            p.y = kTestModeBottomY;
            bottom->setLocalPosition(p);
        }
    // The menu music stops before the set-up starts, whose first steps run at once and may
    // already start the stage's own start music.
    if (AudioManager2* audio = AudioManager2::Instance()) audio->StopBGM();
    const LevelController* level = LevelController::ins.get();
    if (level)
        initGame(level->GetCurrentSong());
    else
        Log::error("Battle: no level selection, so no song to play");
    if (GameUI* ui = gameUI.get()) ui->UpdateScoreInfo();
    if (auto* analytics = engine().services().get<platform::Analytics>())
        analytics->progressionEvent(platform::ProgressionStatus::Start,
                                    "song_index_" + std::to_string(level ? level->currentSongId : 0), score);
}

void GameController::initGame(std::shared_ptr<Song> song, const std::string&, bool) {
    if (!song) {
        Log::error("Battle: no song to play");
        return;
    }
    songID = song->id;
    isDataSwap = song->isDataSwap;
    startRoutine(LoadMapData(std::move(song)));
    // The tutorial of the first story song comes with its own task.
}

void GameController::onStep() {
    if (debugKeys) HandleDebugKeys();
    if (gameState == GameState::PLAYING) {
        const float dt = frameStep();
        currentTimeMusic += dt;
        timeSinceFocus += dt;
        if (currentTimeMusic > static_cast<float>(timeWaitBeforStart)) {
            timeScroll += dt;
            MusicController* music = musicController.get();
            timeGenerate = (timeScroll < timeMoving || !music) ? timeScroll : music->GetCurrentTimePlay() + timeMoving;
            // The custom-audio spawner comes with its own task: the chart spawner always runs.
            GenerateChartNotes();
            if (eng::SceneObject* container = boxsContainer.get()) {
                eng::Vec3 p = container->localPosition();
                p.y -= boxSpeed * dt;
                container->setLocalPosition(p);
            }
            if (music && music->CheckEndSong()) EndSong();
        }
        if (timeSinceFocus > timeChangeFocus)
            if (const MapData* map = mapData.get())
                FocusCharacter(focusCharacter.get() == map->myPlayer.get() ? map->opPlayer.get() : map->myPlayer.get());
    }
    if ((gameState == GameState::PLAYING || gameState == GameState::PAUSE_TUTORIAL) && canTouchedNote) HandleTouch();
}

void GameController::HandleDebugKeys() {
    const eng::Keyboard& keys = engine().input().keys();
    if (keys.pressed(eng::Key::P)) gameState = gameState == GameState::PLAYING ? GameState::PAUSE : GameState::PLAYING;
    // N, R and the arrows load other songs: they come with the end-of-song flows.
    if (keys.pressed(eng::Key::S)) DebugSwapCharacter();
    if (keys.pressed(eng::Key::E)) EndSong();
    if (keys.pressed(eng::Key::D)) isOpNoteSameWithPlayer = !isOpNoteSameWithPlayer;
}

void GameController::onDestroy() {
    eng::tweens(engine()).killTarget(*this);
    if (MusicController* music = musicController.get()) music->Dispose();
}

void GameController::onAppPause(bool paused) {
    const GameStatic* progress = GameStatic::ins.get();
    if (!progress || progress->currentScreen != GameStatic::ScreenType::GAME_SCREEN) return;
    if (paused && gameState == GameState::PLAYING)
        PauseGame();
    else if (!paused && gameState == GameState::PAUSE)
        ResumeGame();
}

float GameController::frameStep() const { return static_cast<float>(engine().time().dt()); }

void GameController::startGame(int mode) {
    // Both the start animations and the set-up must be over, so the notes have their speed.
    if (!isReady || !setUpDone_) return;
    MusicController* music = musicController.get();
    if (mode != 2 && (!music || !music->CanStartGame())) return;
    isStarted = true;
    bool resume = isRevival;
    if (mode > 0) {
        if (music) music->SetCanGenerateNextNote(true);
        resume = false;
    }
    startCountdown(resume);
}

void GameController::startCountdown(bool isPause) {
    stopRoutine(startRoutine_);
    startRoutine_ = startRoutine(StartGameCor(isPause));
}

eng::Routine GameController::StartGameCor(bool isPause) {
    co_await eng::endOfFrame();
    const float wait = isPause ? kResumeCountdown : std::abs(kStartCountdown - timeMoving);
    if (GameUI* ui = gameUI.get()) ui->StartGameCount();
    co_await PlayMusicCor(wait, isPause);
}

eng::Routine GameController::PlayMusicCor(float wait, bool isPause) {
    co_await eng::seconds(wait);
    if (gameState == GameState::PAUSE) co_return;
    if (GameUI* ui = gameUI.get()) ui->EndAnimation();
    gameState = GameState::PLAYING;
    // A fresh start lets the notes fall from the next frame on.
    if (!isPause) currentTimeMusic = static_cast<float>(timeWaitBeforStart);
    // The music starts when the scroll clock reaches the travel time, however the lead-in was
    // interrupted, so the notes stay in phase with it. A pause stops this routine.
    if (!leadInOver())
        co_await eng::until([this] {
            return leadInOver() || (gameState != GameState::PLAYING && gameState != GameState::PAUSE_TUTORIAL);
        });
    if (gameState != GameState::PLAYING) co_return;
    if (MusicController* music = musicController.get()) music->PlayMusic();
}

bool GameController::leadInOver() const { return timeScroll + kLeadInSlack >= timeMoving; }

void GameController::PauseGame() {
    // Only a battle being played or counted down can pause; the tutorial holds its own pause.
    if (gameState != GameState::PLAYING && gameState != GameState::PREPARING) return;
    gameState = GameState::PAUSE;
    stopRoutine(startRoutine_);
    if (MusicController* music = musicController.get()) music->PauseMusic();
}

void GameController::ResumeGame() {
    if (gameState == GameState::PAUSE_TUTORIAL) return;
    gameState = GameState::PREPARING;
    if (isStarted)
        startCountdown(timeScroll > 0);
    else
        startGame(1);
    if (AdsManager* ads = AdsManager::ins.get()) ads->hideBannerView(false);
}

void GameController::PauseTutorial() {
    if (gameState != GameState::PLAYING) return;
    gameState = GameState::PAUSE_TUTORIAL;
    if (MusicController* music = musicController.get()) music->PauseMusic();
}

void GameController::ResumeTutorial() {
    if (gameState != GameState::PAUSE_TUTORIAL) return;
    gameState = GameState::PLAYING;
    // During the lead-in the start routine plays the music once the notes are in place.
    if (!leadInOver()) return;
    if (MusicController* music = musicController.get()) music->PlayMusic();
}

void GameController::ChangeSpeed(float speed) {
    // A speed of 0 or less would leave the notes still and the travel time without a value.
    if (!(speed > 0) || !std::isfinite(speed)) {
        Log::warning("speed change refused :: {} (a note speed must be above 0); the speed stays {}", speed, boxSpeed);
        return;
    }
    boxSpeed = speed;
    timeMoving = distanceMoving / speed;
    Log::info("speed change :: {} - timeMoving :: {} - distanceMoving :: {}--- speed multiple : {}", speed, timeMoving,
              distanceMoving, currentSpeedMultiple());
}

void GameController::resetSpeed() {
    const LevelController* level = LevelController::ins.get();
    const MusicController* music = musicController.get();
    const float offset = music ? music->levelData.speedOffset : 0.0f;
    const float boost = level ? level->GetBoostSpeedRate() : 1.0f;
    ChangeSpeed((GameConstants::defaultBoxSpeed + offset) * currentSpeedMultiple() * boost);
}

float GameController::GetTrueSpeed() const {
    const MusicController* music = musicController.get();
    return GameConstants::defaultBoxSpeed + (music ? music->levelData.speedOffset : 0.0f);
}

float GameController::GetSpeedRate() const {
    // A default speed of 0 (a remote value) has no rate: shown as the plain speed.
    return GameConstants::defaultBoxSpeed > 0 ? boxSpeed / GameConstants::defaultBoxSpeed : 1.0f;
}

bool GameController::changeGameSpeed(float speed) {
    if (!(speed > 0) || speed == gameSpeed) return false;
    engine().time().setTimeScale(speed);
    gameSpeed = speed;
    if (const MusicController* music = musicController.get())
        if (MusicPlayer* player = music->musicPlayer.get()) player->ChangePlaybackSpeed(speed);
    return true;
}

void GameController::countBoxInScreen() { ++boxInScreenCount; }

void GameController::countBoxPass(bool isPlayerNote) {
    ++boxPassCount;
    if (isPlayerNote) ++playerBoxPassCount;
}

void GameController::DebugSwapCharacter() {
    if (LevelController* level = LevelController::ins.get()) level->isSwapCharacter = !level->isSwapCharacter;
    if (MapData* map = mapData.get()) map->SwapCharacter();
}

void GameController::InitDistanceMoving() {
    const eng::SceneObject* lane0 = defaulBoxPos.empty() ? nullptr : defaulBoxPos.front().get();
    const eng::SceneObject* line = tTapArea.get();
    if (!lane0 || !line) {
        Log::error("distanceMoving :: no lane 0 or no tap line; it stays {}", distanceMoving);
        return;
    }
    distanceMoving = lane0->worldPosition().y - line->worldPosition().y;
    Log::info("distanceMoving :: {}", distanceMoving);
}

} // namespace tap
