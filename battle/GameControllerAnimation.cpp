#include "battle/GameController.h"

#include "battle/GameUI.h"
#include "content/MapData.h"
#include "core/AudioManager2.h"
#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"

namespace tap {

eng::Routine GameController::StartAnimationCor() {
    animationPhase_ = AnimationPhase::Start;
    if (GameUI* ui = gameUI.get()) ui->StartAnimation();
    onSkipAnimation = [this] { AfterStartAnimation(); };
    const eng::Ref<MapData> map = mapData;
    if (AudioManager2* audio = AudioManager2::Instance())
        audio->PlayBGMusic(map ? map->backgroundMusicStart : nullptr, true);
    const MapData::ObjectList entries = map ? map->listStartAnimation : MapData::ObjectList{};
    for (const eng::Ref<eng::SceneObject>& entry : entries) co_await RunAnimation(entry);
    AfterStartAnimation();
}

void GameController::AfterStartAnimation() {
    if (AudioManager2* audio = AudioManager2::Instance()) audio->StopBGM();
    isReady = true;
    if (!isStarted) startGame(1);
}

eng::Routine GameController::RunAnimation(eng::Ref<eng::SceneObject> anim) {
    // Dialogue boxes and video players come with their own screens: until then they are not
    // entries this routine can play.
    eng::Animator* animator = anim ? anim->get<eng::Animator>() : nullptr;
    if (!animator) {
        eng::Log::error("Co animation null hoac khong hop le");
        co_return;
    }
    anim->setActive(true);
    const double length = animator->firstClipLength();
    const double speed = animator->currentStateSpeed();
    // Without a clip or with a still state there is no time to wait for.
    if (!(length > 0) || !(speed > 0)) {
        eng::Log::warning("Animation {} cannot be timed (clip length {} s, state speed {}); it ends at once",
                          anim->path(), length, speed);
        anim->setActive(false);
        co_return;
    }
    co_await eng::seconds(length / speed);
    if (anim) anim->setActive(false);
}

void GameController::SkipAnimation() {
    // A copy: the action may set the next one.
    if (const std::function<void()> skip = onSkipAnimation) skip();
    stopRoutine(animationRoutine);
    if (const MapData* map = mapData.get())
        for (const MapData::ObjectList* list : {&map->listStartAnimation, &map->listEndAnimation, &map->listLoseAnimation})
            for (const eng::Ref<eng::SceneObject>& entry : *list)
                if (entry && entry->activeSelf()) entry->setActive(false);
    // After the song the HUD stays away: the results or the revive offer are on screen.
    if (animationPhase_ == AnimationPhase::Start)
        if (GameUI* ui = gameUI.get()) ui->EndAnimation();
}

} // namespace tap
