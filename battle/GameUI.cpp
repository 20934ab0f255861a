/*
 * Switches groups of scene objects on and off as a battle moves from its opening animation through
 * play to the results, and writes the score line. StartAnimation and EndAnimation work as a pair:
 * the first hides the tap line, and the second drops it in only if it finds it hidden. The
 * countdown runs as a routine that hands each step to ShowCountDownStep. The battle controller is
 * looked up again on each use and may be absent, in which case the parts that need it are skipped.
 */
#include "battle/GameUI.h"

#include "battle/GameController.h"
#include "content/MapData.h"
#include "core/AudioManager2.h"
#include "core/GameStatic.h"
#include "core/LevelController.h"
#include "core/Song.h"
#include "core/StringUtils.h"
#include "engine/Engine.h"
#include "engine/FieldReader.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/TextFormat.h"
#include "engine/TweenKinds.h"
#include "engine/Tweens.h"
#include "services/AdsManager.h"

#include <fmt/format.h>

#include <string>

namespace tap {
namespace {

// An empty handle is passed over, so a scene may leave out objects it does not use.
void setActive(const eng::Ref<eng::SceneObject>& object, bool active) {
    if (eng::SceneObject* o = object.get()) o->setActive(active);
}

// A single-precision value as people read it: its first 7 significant digits, so 1.15f (stored
// just below 1.15) rounds as 1.15 does.
double readable(float value) {
    // Text that does not parse back falls back to the unrounded value.
    return eng::text::parseDouble(eng::text::formatGeneral(value, 7)).value_or(value);
}

// Null when the battle has no map yet or its map has no video player, so callers test the result.
eng::SceneObject* videoPlayerObject(const GameController& battle) {
    const MapData* map = battle.mapData.get();
    eng::Component* video = map ? map->videoPlayer.get() : nullptr;
    return video ? &video->object() : nullptr;
}

} // namespace

void GameUI::readFields(const eng::FieldReader& fields) {
    gStartGameCountDown = fields.ref<eng::SceneObject>("gStartGameCountDown");
    listCountDown = fields.refs<eng::SceneObject>("listCountDown");
    gReplayScreen = fields.ref<eng::SceneObject>("gReplayScreen");
    gReplayAutoScreen = fields.ref<eng::SceneObject>("gReplayAutoScreen");
    textInfo = fields.ref<eng::Text>("textInfo");
    gButtonSkip = fields.ref<eng::SceneObject>("gButtonSkip");
    gButtonSkipTutorial = fields.ref<eng::SceneObject>("gButtonSkipTutorial");
    listStartGame = fields.refs<eng::SceneObject>("listStartGame");
    gGameResult = fields.ref<eng::SceneObject>("gGameResult");
    gGameOver = fields.ref<eng::SceneObject>("gGameOver");
}

GameController* GameUI::battle() {
    const GameStatic* progress = GameStatic::ins.get();
    return progress ? progress->gameController.get() : nullptr;
}

void GameUI::StartGameCount() {
    eng::Log::debug("GameUI: countdown");
    // Two countdowns at once would sound every step twice.
    stopRoutine(countDown_);
    // The handle is kept so that the next call can stop this run.
    countDown_ = startRoutine(CountDownCor());
}

eng::Routine GameUI::CountDownCor() {
    setActive(gStartGameCountDown, true);
    // The wait comes before each step: step 4 shows after 0.5 s and step 0 after 2.5 s. Nothing
    // waits after step 0, so the countdown's parent object is hidden in the same go.
    for (int k = 4; k >= 0; --k) {
        co_await eng::seconds(kCountDownStep);
        ShowCountDownStep(k);
    }
    setActive(gStartGameCountDown, false);
}

void GameUI::ShowCountDownStep(int k) {
    // Step k lights element k - 1 and hides the others: step 4 shows element 3, step 1 shows
    // element 0. Step 0 looks for -1, which matches no element, so all images go dark; the cast to
    // int keeps that comparison signed.
    for (std::size_t j = 0; j < listCountDown.size(); ++j) setActive(listCountDown[j], static_cast<int>(j) == k - 1);
    // Sounds count up while k counts down: step 4 plays "intro1" and step 0 plays "intro5".
    if (AudioManager2* audio = AudioManager2::Instance()) audio->PlaySFX("intro" + std::to_string(5 - k), "", -1);
}

void GameUI::setStartGameObjectsActive(bool active) {
    for (const auto& o : listStartGame) setActive(o, active);
}

void GameUI::StartAnimation() {
    setActive(gButtonSkip, true);
    setStartGameObjectsActive(false);
    if (GameController* gc = battle()) {
        setActive(gc->tTapArea, false);
        if (eng::SceneObject* video = videoPlayerObject(*gc)) video->setActive(false);
    }
}

void GameUI::EndAnimation() {
    setActive(gButtonSkip, false);
    setStartGameObjectsActive(true);
    if (GameController* gc = battle()) {
        // A tap line already showing is left where it is, so calling this again during play does
        // not drop it a second time.
        if (eng::SceneObject* tapArea = gc->tTapArea.get(); tapArea && !tapArea->activeSelf()) {
            // Read before the first tween moves the line: this is the height it must come back to.
            const float landY = tapArea->localPosition().y;
            eng::Tweens& tweens = eng::tweens(engine());
            // The jump is done inside play, so the tap line shows at the drop height, never
            // for a frame where it stood.
            tweens.play(eng::moveLocalYTo(*tapArea, kTapAreaDropY, 0,
                                          {.onComplete = [area = eng::Ref<eng::SceneObject>(tapArea)] {
                                              if (area) area->setActive(true);
                                          }}));
            tweens.play(eng::moveLocalYTo(*tapArea, landY, kTapAreaDropSeconds, {.ease = eng::Ease::InOutBounce}));
        }
        if (eng::SceneObject* video = videoPlayerObject(*gc)) video->setActive(true);
    }
    if (AdsManager* ads = AdsManager::ins.get()) ads->hideBannerView(false);
}

// Unlike StartAnimation, this leaves the map's video player as it is.
void GameUI::ShowResultScreen() {
    setActive(gGameResult, true);
    setActive(gButtonSkip, false);
    setStartGameObjectsActive(false);
    if (GameController* gc = battle()) setActive(gc->tTapArea, false);
}

void GameUI::ShowReplayScreen() {}

void GameUI::ShowGameOverScreen(eng::Animator* /*animator*/) {}

void GameUI::UpdateScoreInfo() {
    eng::Text* text = textInfo.get();
    const GameController* gc = battle();
    // Only the text and the battle controller are required; without a level controller or a song
    // the line is still written, with empty names.
    if (!text || !gc) return;
    const LevelController* level = LevelController::ins.get();
    const std::shared_ptr<Song> song = level ? level->GetCurrentSong() : nullptr;
    // Adds the level controller's score to this battle's own: 1200 there and 350 here show as
    // 1550.
    const int runningScore = (level ? level->currentScore : 0) + gc->score;
    text->setText(fmt::format("{} | {} | Speed:x{}\n Score:{} | Misses:{} | Accuracy:{}%", song ? song->singer : "",
                              song ? song->songName : "", eng::text::formatFixedUpTo(readable(gc->GetSpeedRate()), 1),
                              StringUtils::getNumberDot(runningScore), gc->missCount,
                              eng::text::formatGeneral(gc->GetAccuracy(), 7)));
}

} // namespace tap
