#include "battle/GameController.h"

#include "battle/GameUI.h"
#include "battle/MusicController.h"
#include "content/MapData.h"
#include "core/AudioManager2.h"
#include "core/DelayUtils.h"
#include "core/GameConstants.h"
#include "core/LevelController.h"
#include "core/PlayCounter.h"
#include "core/SceneLoading.h"
#include "core/SceneNames.h"
#include "core/ToastManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "services/AdsManager.h"

namespace tap {
namespace {

using eng::Log;

// Seconds of game time before the end and lose animations, and before the menus load.
constexpr double kAfterSongWait = 1.0;
constexpr double kGoToHomeWait = 1.0;
// Seconds the window keeps a fatal error's toast on screen before the run ends.
constexpr float kFatalToastSeconds = 3.0f;
// The exit status of a run that cannot go on.
constexpr int kFatalExitStatus = 2;

void stopBackgroundMusic() {
    if (AudioManager2* audio = AudioManager2::Instance()) audio->StopBGM();
}

void showBanner() {
    if (AdsManager* ads = AdsManager::ins.get()) ads->showBannerView();
}

} // namespace

void GameController::EndSong() {
    Log::info("Song end. Start bonus time");
    gameState = GameState::PRE_GAME_OVER;
    if (MusicController* music = musicController.get()) music->PauseMusic();
    animationPhase_ = AnimationPhase::End;
    resultShown_ = false;
    const MapData* map = mapData.get();
    if (!map || map->listEndAnimation.empty()) {
        ShowResult();
        return;
    }
    isReady = false;
    animationRoutine = startRoutine(EndAnimationCor());
}

void GameController::PreGameOver() {
    const LevelController* level = LevelController::ins.get();
    // The first song of the list cannot be lost; and only a battle in play can be lost, so
    // health running out as the song ends never starts a lose sequence over the results.
    if (level && level->currentSongId == 0) return;
    if (gameState != GameState::PLAYING && gameState != GameState::PAUSE_TUTORIAL) return;
    Log::info("PreGameOver");
    gameState = GameState::GAME_OVER;
    boxNumPool.ReleaseAll();
    animationPhase_ = AnimationPhase::Lose;
    loseOfferShown_ = false;
    gameOverShown_ = false;
    const MapData* map = mapData.get();
    if (!map || map->listLoseAnimation.empty()) {
        AfterLoseAnimation();
    } else {
        isReady = false;
        animationRoutine = startRoutine(LoseAnimationCor());
    }
    if (MusicController* music = musicController.get()) music->PauseMusic();
    // The failure event and the haptic pattern come with the end-flow screens.
}

eng::Routine GameController::EndAnimationCor() { return AfterSongAnimationCor(AnimationPhase::End); }

eng::Routine GameController::LoseAnimationCor() { return AfterSongAnimationCor(AnimationPhase::Lose); }

eng::Routine GameController::AfterSongAnimationCor(AnimationPhase phase) {
    const bool lose = phase == AnimationPhase::Lose;
    showBanner();
    if (GameUI* ui = gameUI.get()) ui->StartAnimation();
    if (lose)
        onSkipAnimation = [this] { AfterLoseAnimation(); };
    else
        onSkipAnimation = [this] { ShowResult(); };
    FocusCharacter(nullptr);
    const eng::Ref<MapData> map = mapData;
    if (AudioManager2* audio = AudioManager2::Instance())
        audio->PlayBGMusic(map ? map->backgroundMusicEnd : nullptr, true);
    co_await eng::seconds(kAfterSongWait);
    const MapData::ObjectList entries =
        map ? (lose ? map->listLoseAnimation : map->listEndAnimation) : MapData::ObjectList{};
    for (const eng::Ref<eng::SceneObject>& entry : entries) co_await RunAnimation(entry);
    if (lose)
        AfterLoseAnimation();
    else
        ShowResult();
}

void GameController::ShowResult() {
    if (resultShown_) return;
    resultShown_ = true;
    stopBackgroundMusic();
    isReady = true;
    if (GameUI* ui = gameUI.get()) ui->ShowResultScreen();
    // The instrumental over the results, the held load of the next song, the boost reset and
    // the banner come with the results panel.
}

void GameController::AfterLoseAnimation() {
    if (loseOfferShown_) return;
    loseOfferShown_ = true;
    stopBackgroundMusic();
    isReady = true;
    const LevelController* level = LevelController::ins.get();
    if ((level ? level->numRevival : 0) < GameConstants::maxRevivals) {
        if (GameUI* ui = gameUI.get()) ui->ShowReplayScreen();
    } else {
        gameOver();
    }
}

void GameController::gameOver() {
    if (gameOverShown_) return;
    gameOverShown_ = true;
    Log::info("GameOver");
    gameState = GameState::GAME_OVER;
    FocusCharacter(nullptr);
    if (GameUI* ui = gameUI.get()) {
        const MapData* map = mapData.get();
        ui->ShowGameOverScreen(map ? map->animCustomGameOver.get() : nullptr);
    }
    // The score, the boost and custom-song resets and the banner come with the game-over panel.
}

void GameController::_Replay() {
    resetSpeed();
    ResetBoxes(true);
    score = 0;
    playerBoxPassCount = 0;
    PlayCounter::IncrementPlaySongCount();
    isRevival = false;
    perfectCombo = 0;
    isLockFocus = false;
    missCount = perfectCount = goodCount = coolCount = badCount = 0;
    safePositionY = 1000;
}

void GameController::GoToHome() {
    stopBackgroundMusic();
    if (SceneLoading* overlay = SceneLoading::Instance()) overlay->StartLoading();
    showBanner();
    startRoutine(GoToHomeCor());
}

eng::Routine GameController::GoToHomeCor() {
    co_await eng::seconds(kGoToHomeWait);
    const LevelController* level = LevelController::ins.get();
    std::string target(level && level->gameMode == LevelController::GameMode::StoryMode ? SCENE_HOME
                                                                                         : SCENE_LEVEL_SELECT);
    if (level && !level->eventId.empty()) target = level->eventId;
    const eng::Ref<GameController> self = this;
    const auto load = [self, target] {
        if (self) self->LoadMenuScene(target);
    };
    if (AdsManager* ads = AdsManager::ins.get())
        ads->ShowAdsAndLoading(
            true,
            [load](bool shown) {
                if (!shown) load();
            },
            load);
    else
        load();
}

void GameController::LoadMenuScene(const std::string& scene) {
    eng::Engine& e = engine();
    if (e.scenes().has(scene)) {
        e.scenes().load(scene);
        return;
    }
    Log::error("Battle: there is no scene \"{}\" to return to; the run ends", scene);
    if (e.config().headless) {
        e.quit(kFatalExitStatus);
        return;
    }
    // The window keeps the error on screen for a moment before it closes.
    if (ToastManager* toasts = ToastManager::Instance())
        toasts->showToast("No scene \"" + scene + "\" to return to", false, {});
    startRoutine(DelayUtils::WaitAndInvoke(kFatalToastSeconds, [&e] { e.quit(kFatalExitStatus); }));
}

} // namespace tap
