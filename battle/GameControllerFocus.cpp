/*
 * Slides the battle stage sideways so that the character whose turn it is to sing comes to the
 * centre, and sinks and raises the lane press objects. Notes drive the camera part: each one is
 * passed through UpdateFocusByNote, which picks a singer from the note and its neighbours and
 * hands it to FocusCharacter, the one place here that moves the stage. The lock flag overrides
 * that choice and keeps the stage centred. A looping press has to be paired with its stop call,
 * which brings the lane back up.
 */
#include "battle/BoxBase.h"
#include "battle/GameController.h"
#include "battle/MusicController.h"
#include "battle/MusicPlayer.h"
#include "content/Character.h"
#include "content/MapData.h"
#include "core/GameConstants.h"
#include "core/ImageAnimate.h"
#include "engine/Engine.h"
#include "engine/TweenKinds.h"
#include "engine/TweenTo.h"
#include "engine/Tweens.h"
#include "platform/Haptics.h"

namespace tap {
namespace {

constexpr double kFocusSeconds = 0.5;
constexpr double kPressSeconds = 0.1;
// How far a lane's press object sinks while pressed.
constexpr float kPressDepth = -0.18f;

// Moves only the world x, leaving y and z to whatever else moves the object.
eng::Tween moveWorldXTo(eng::SceneObject& object, float x, double duration) {
    eng::SceneObject* o = &object;
    return eng::tweenTo<float>(
        object, [o] { return o->worldPosition().x; },
        [o](float v) {
            eng::Vec3 p = o->worldPosition();
            p.x = v;
            o->setWorldPosition(p);
        },
        x, duration);
}

} // namespace

// Null centres the stage, and so does a set lock; the character is still recorded in either case.
// Without a background only the record and the timer change.
void GameController::FocusCharacter(Character* character) {
    focusCharacter = character;
    timeSinceFocus = 0;
    eng::SceneObject* stage = background.get();
    if (!stage) return;
    eng::Tweens& tweens = eng::tweens(engine());
    // A slide still running would keep writing the same position, so it ends before the new one
    // starts.
    tweens.killTarget(*stage);
    if (!character || isLockFocus) {
        tweens.play(moveWorldXTo(*stage, 0, kFocusSeconds));
        return;
    }
    const MapData* map = mapData.get();
    const Character* me = map ? map->myPlayer.get() : nullptr;
    const Character* op = map ? map->opPlayer.get() : nullptr;
    const float x = character->GetCenterPosition().x;
    // With the player at x 4 and the opponent at x -3, the player stands right and its left edge
    // is used. If either one is missing, or both share an x, the right edge is taken.
    const bool standsRight = (character == me && op && x > op->GetCenterPosition().x) ||
                             (character == op && me && x > me->GetCenterPosition().x);
    // The side that faces the other character comes to the centre.
    eng::Vec3 target = standsRight ? character->GetLeftPosition() : character->GetRightPosition();
    target.y = 0;
    if (const eng::SceneObject* point = character->focusCameraTranform.get()) target = point->worldPosition();
    const eng::Vec3 at = stage->worldPosition();
    // The stage shifts by the target's offset from zero: stage x 1 and target x 3 give -2. A
    // target y of 0, the default without a focus point, sends the stage to y 0.
    tweens.play(eng::moveWorldTo(*stage, {at.x - target.x, target.y != 0 ? at.y - target.y : 0, 0}, kFocusSeconds));
}

void GameController::LockFocusCharacter() {
    isLockFocus = true;
    FocusCharacter(nullptr);
}

// Clears the flag only; the stage stays centred until the next FocusCharacter call.
void GameController::UnlockFocusCharacter() { isLockFocus = false; }

void GameController::UpdateFocusByNote(BoxBase& box) {
    // The flag is set at the end of this method, so a note steers the focus once however often it
    // is passed in.
    if (box.isTriggerPerfect) return;
    const BoxBase* previous = box.previousBox.get();
    const BoxBase* next = box.nextBox.get();
    // The singing drops out while the player misses in a row; a hit brings it back.
    if (!box.isTouched && previous && !previous->isTouched)
        if (const MusicController* music = musicController.get())
            if (MusicPlayer* player = music->musicPlayer.get()) player->SetVolume(true, 0);

    const MapData* map = mapData.get();
    const auto singer = [&](bool opponent) -> Character* {
        if (!map) return nullptr;
        return opponent ? map->GetOpPlayer(box.noteTag) : map->GetMyPlayer(box.noteTag);
    };
    const auto now = static_cast<float>(engine().time().sceneTime());
    const bool waitedLongEnough = now - timeLastFocus > GameConstants::minFocusChangeTime;
    // Look ahead when the other side sings next after a gap.
    const bool otherSideNext = next && next->isOpponent != box.isOpponent && waitedLongEnough &&
                               next->object().localPosition().y - box.object().localPosition().y >
                                   GameConstants::minFocusChangeDistance;
    // The first note ignores the waiting time, and looks to its successor's singer if it has one.
    if (!previous || otherSideNext) {
        const BoxBase& coming = next ? *next : box;
        isFocusOpponent = coming.isOpponent;
        FocusCharacter(singer(coming.isOpponent));
        // Restarts the minimum wait, which keeps the stage from swinging on every change of side.
        timeLastFocus = now;
    } else if (box.isOpponent != isFocusOpponent && waitedLongEnough) {
        FocusCharacter(singer(box.isOpponent));
        timeLastFocus = now;
        isFocusOpponent = box.isOpponent;
    }
    box.isTriggerPerfect = true;
}

void GameController::PlayTouchAnim(int lane) {
    if (lane < 0 || static_cast<std::size_t>(lane) >= listTouchEffect.size()) return;
    ImageAnimate* press = listTouchEffect[static_cast<std::size_t>(lane)].get();
    if (!press) return;
    // A held press may have left the loop flag on.
    press->isLoop = false;
    press->Play();
    eng::SceneObject* o = &press->object();
    // The object may be gone when the sink ends, so the way back up looks it up again through this
    // reference.
    eng::Ref<eng::SceneObject> pressed(o);
    eng::tweens(engine()).play(eng::moveLocalYTo(*o, kPressDepth, kPressSeconds, {.onComplete = [pressed] {
        if (eng::SceneObject* back = pressed.get())
            eng::tweens(back->engine()).play(eng::moveLocalYTo(*back, 0, kPressSeconds));
    }}));
}

void GameController::StartLoopTouchAnim(int lane) {
    if (lane < 0 || static_cast<std::size_t>(lane) >= listTouchEffect.size()) return;
    ImageAnimate* press = listTouchEffect[static_cast<std::size_t>(lane)].get();
    if (!press) return;
    press->isLoop = true;
    press->Play();
    eng::tweens(engine()).play(eng::moveLocalYTo(press->object(), kPressDepth, kPressSeconds));
}

void GameController::StopLoopTouchAnime(int lane) {
    if (lane >= 0 && static_cast<std::size_t>(lane) < listTouchEffect.size())
        if (ImageAnimate* press = listTouchEffect[static_cast<std::size_t>(lane)].get()) {
            press->Stop();
            eng::tweens(engine()).play(eng::moveLocalYTo(press->object(), 0, kPressSeconds));
        }
    // Runs for an invalid lane too, so a release ends the vibration regardless.
    if (auto* haptics = engine().services().get<platform::Haptics>()) haptics->stop();
}

} // namespace tap
