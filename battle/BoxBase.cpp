/*
 * Runs one note of a lane from its set-up to its return to a pool. The spawning side calls
 * setInfo, initBox and setScaleBox; after that onStep watches the note's position through the
 * controller's triggers and decides on hits, misses and the end. A hit goes through touchedBox, a
 * hold continues in longTouchedBox, and both finish in touchEnd, which pays out the score. Notes
 * are reused, so the state flags guard each step against running twice in one use, and reset
 * clears them for the next.
 */
#include "battle/BoxBase.h"

#include "battle/GameController.h"
#include "battle/HealthBar.h"
#include "content/Character.h"
#include "content/EventHandler.h"
#include "content/MapData.h"
#include "content/NoteEventPayload.h"
#include "core/GameConstants.h"
#include "core/LevelController.h"
#include "core/ObjectPool.h"
#include "engine/Engine.h"
#include "engine/FieldReader.h"
#include "engine/FieldValues.h"
#include "engine/Log.h"
#include "engine/SpriteRenderer.h"
#include "platform/Haptics.h"

#include <algorithm>
#include <cmath>

namespace tap {
namespace {

// Distance a PERFECT hold travels between two hit effects.
constexpr float kHoldEffectStep = 1.5f;
// Distance above its top to which touching the last note moves the safe line (test switch).
constexpr float kSafeLineAboveLastNote = 99999.f;

using SpriteList = std::vector<std::shared_ptr<const eng::Sprite>>;

// Template references are optional: a note without the piece just skips it.
void showRenderer(const eng::Ref<eng::SpriteRenderer>& renderer, bool shown) {
    if (renderer) renderer->setShown(shown);
}

void showObject(const eng::Ref<eng::SceneObject>& obj, bool shown) {
    if (obj) obj->setActive(shown);
}

// A trail piece whose list has no entry for the lane keeps its sprite.
void takeLaneSprite(const eng::Ref<eng::SpriteRenderer>& renderer, const SpriteList& list, int lane) {
    if (renderer && lane >= 0 && lane < static_cast<int>(list.size())) renderer->setSprite(list[lane]);
}

// How many `unit`s cover `distance`. A unit of 0 or less (a remote value) never divides: any
// positive distance is then one unit.
float unitsCovering(float distance, float unit) {
    // Written as a negated test so that NaN is caught too. Otherwise the result is rounded up: a
    // distance of 2.5 with unit 1 gives 3, and 0 gives 0.
    if (!(unit > 0)) return distance > 0 ? 1.f : 0.f;
    return std::ceil(distance / unit);
}

} // namespace

void BoxBase::readFields(const eng::FieldReader& fields) {
    eng::readField(fields, object(), "iconSpriteList", iconSpriteList);
    eng::readField(fields, object(), "iconSpriteListOpponent", iconSpriteListOpponent);
    eng::readField(fields, object(), "lineSpriteList", lineSpriteList);
    eng::readField(fields, object(), "lineSpriteListOpponent", lineSpriteListOpponent);
    eng::readField(fields, object(), "lineEndSpriteList", lineEndSpriteList);
    eng::readField(fields, object(), "lineEndSpriteListOpponent", lineEndSpriteListOpponent);
    icon = fields.ref<eng::SpriteRenderer>("icon");
    lineObj = fields.ref<eng::SceneObject>("lineObj");
    line = fields.ref<eng::SpriteRenderer>("line");
    lineEnd = fields.ref<eng::SpriteRenderer>("lineEnd");
    cloneLineObj = fields.ref<eng::SceneObject>("cloneLineObj");
    lineClone = fields.ref<eng::SpriteRenderer>("lineClone");
    lineCloneEnd = fields.ref<eng::SpriteRenderer>("lineCloneEnd");
    // These two come from the template and reset leaves them alone, so they hold for every use of
    // the note.
    eng::readField(fields, object(), "isBoxTouchFail", isBoxTouchFail);
    eng::readField(fields, object(), "isMustTouch", isMustTouch);
}

// Remembers which pool the note came from as a slot and a tag, not as a pointer; resolvePool looks
// the pool up again when the note goes back. Without a controller or a pool the slot stays None
// and nothing is logged.
void BoxBase::setInfo(GameController* controller, ObjectPool* pool) {
    gameController = controller;
    poolSlot_ = PoolSlot::None;
    poolTag_.clear();
    if (!controller || !pool) return;
    // Pools are told apart by address, so the caller has to pass the controller's own pool and not
    // a copy.
    if (pool == &controller->boxSquarePool) {
        poolSlot_ = PoolSlot::Short;
    } else if (pool == &controller->boxSquareLongPool) {
        poolSlot_ = PoolSlot::Long;
    } else {
        for (auto& [tag, tagPool] : controller->specialBoxPoolHash)
            if (&tagPool == pool) {
                poolSlot_ = PoolSlot::Tagged;
                poolTag_ = tag;
            }
    }
    if (poolSlot_ == PoolSlot::None)
        eng::Log::warning("BoxBase: note {} was given a pool the battle does not own; it will not return to it",
                          object().name());
}

// Null when the controller is gone, the slot is None or the tag is no longer in the controller's
// table; endMoving then only deactivates the note.
ObjectPool* BoxBase::resolvePool() const {
    GameController* gc = gameController.get();
    if (!gc) return nullptr;
    switch (poolSlot_) {
    case PoolSlot::Short: return &gc->boxSquarePool;
    case PoolSlot::Long: return &gc->boxSquareLongPool;
    case PoolSlot::Tagged: {
        auto it = gc->specialBoxPoolHash.find(poolTag_);
        return it == gc->specialBoxPoolHash.end() ? nullptr : &it->second;
    }
    case PoolSlot::None: break;
    }
    return nullptr;
}

// Clears what one use leaves behind. touchRating and startTouchPositionY are not cleared, as
// touchedBox writes them before a player's note reads them. The visible parts come back elsewhere:
// the arrow and trail in applyLaneSprites, lineObj in setScaleBox.
void BoxBase::reset() {
    isTouched = false;
    canTouchLong = false;
    isRatingShown = false;
    holdDistance = 0;
    isEnded = false;
    isLastBox = false;
    lastHoldEffectDistance = 0;
    isEnteredTop = isEnteredBottom = isExitedBottom = false;
    isTriggerPerfect = false;
}

void BoxBase::initBox(int boxId, int /*num*/, float /*speed*/, float /*length*/, eng::Vec3 position, int lane_,
                      int animIndex_, bool isOpponent_, bool showNote, const std::string& tag) {
    // All of the reset happens here, not a step later, so a hit made before the next step stays.
    reset();
    // Identity and side are set before applyLaneSprites, which picks the sprites by lane,
    // isOpponent and isShowNote.
    boxID = boxId;
    lane = lane_;
    animIndex = animIndex_;
    isOpponent = isOpponent_;
    isShowNote = showNote;
    noteTag = tag;
    object().setLocalPosition(position);
    applyLaneSprites();
}

void BoxBase::applyLaneSprites() {
    const GameController* gc = gameController.get();
    // An opponent's note borrows the player's sprites only when the controller says so; with no
    // controller it keeps the opponent's.
    const bool playerLook = !isOpponent || (gc && gc->IsOpNoteSameWithPlayer());
    const SpriteList& icons = playerLook ? iconSpriteList : iconSpriteListOpponent;
    // A template without an arrow list keeps its own arrow; a list should cover every lane.
    if (icon && !icons.empty()) {
        if (lane >= 0 && lane < static_cast<int>(icons.size()))
            icon->setSprite(icons[lane]);
        else
            eng::Log::warning("BoxBase: note {} has no arrow sprite for lane {} ({} in its list)", object().name(),
                              lane, icons.size());
    }
    showRenderer(icon, isShowNote);
    takeLaneSprite(line, playerLook ? lineSpriteList : lineSpriteListOpponent, lane);
    takeLaneSprite(lineEnd, playerLook ? lineEndSpriteList : lineEndSpriteListOpponent, lane);
    takeLaneSprite(lineClone, playerLook ? lineSpriteList : lineSpriteListOpponent, lane);
    takeLaneSprite(lineCloneEnd, playerLook ? lineEndSpriteList : lineEndSpriteListOpponent, lane);
    showRenderer(line, isShowNote);
    showRenderer(lineEnd, isShowNote);
}

// Sets the length that the anchors, hold and score work from, so it belongs to every set-up. Only
// a long note stretches its line; a short one is scaled as a whole to the default box size.
void BoxBase::setScaleBox(float size, int) {
    sizeY = size;
    if (IsLongNote()) {
        showObject(lineObj, true);
        if (lineObj) lineObj->setLocalScale({1, size - 1, 1});
        // The inverse of the line's scale, so an end piece under the line keeps its size. For size
        // 5 the line is scaled by 4 and the end by -0.25, and 4 * -0.25 is -1 at any length; the
        // minus sign flips it.
        if (lineEnd) lineEnd->object().setLocalScale({1, -1 / (size - 1), 1});
    } else {
        const float s = GameConstants::defaultBoxSize;
        object().setLocalScale({s, s, s});
    }
}

// The note's position is its lower end and sizeY reaches up from there; a hold is over when this
// point comes down to the tap line.
float BoxBase::getTopAnchor() const { return object().worldPosition().y + sizeY; }

float BoxBase::getTopAnchorLocal() const { return object().localPosition().y + sizeY + 0.1f; }

// The side picks the player or opponent group of the map and the note's tag the singer in it.
// Callers have to expect null.
Character* BoxBase::singer() const {
    const GameController* gc = gameController.get();
    const MapData* map = gc ? gc->mapData.get() : nullptr;
    if (!map) return nullptr;
    return isOpponent ? map->GetOpPlayer(noteTag) : map->GetMyPlayer(noteTag);
}

// Falls back to 0 when there is no controller or no tap area.
float BoxBase::tapLineY() const {
    const GameController* gc = gameController.get();
    return gc && gc->tTapArea ? gc->tTapArea->worldPosition().y : 0.f;
}

// Watches the note only while the battle is playing. The checks follow the note's way down: top
// edge, bottom entry, bottom exit. Each has a flag that lets it fire once per use.
void BoxBase::onStep() {
    GameController* gc = gameController.get();
    if (!gc || gc->gameState != GameState::PLAYING || isBoxTouchFail) return;
    const float containerY = gc->boxsContainer ? gc->boxsContainer->worldPosition().y : 0.f;

    if (!isEnteredTop && gc->isTriggerEnterTop(*this)) {
        isEnteredTop = true;
        gc->countBoxInScreen();
    }
    if (!isEnteredBottom && gc->isTriggerEnterBottom1(*this)) {
        isEnteredBottom = true;
        if (GameConstants::isTestMode) {
            touchedBox(0, containerY);
            if (isLastBox) gc->safePositionY = getTopAnchor() + kSafeLineAboveLastNote;
        } else {
            MissBox();
        }
    }
    if (!isExitedBottom && gc->isTriggerExitBottom1(*this)) {
        isExitedBottom = true;
        if (GameConstants::isTestMode) {
            // Credits the full length before touchEnd, which works out a long note's score from
            // holdDistance. If the hold has already ended, touchEnd returns at once and this
            // changes nothing.
            holdDistance = sizeY;
            touchEnd();
        }
        // Back in its pool: nothing of this use is left to watch.
        endMoving();
        return;
    }
    if (isMustTouch) {
        // The opponent's notes hit themselves at the perfect moment. The trigger may hold for
        // several steps, but touchedBox turns down a note already touched.
        if (gc->isTriggerPerfect(*this) && isOpponent) touchedBox(0, containerY);
        if (isOpponent && IsLongNote() && isTouched)
            longTouchedBox(startTouchPositionY - object().worldPosition().y);
    }
    if (isOpponent) return;
    // A player's hold ends by itself once the whole note has passed the tap line, with no release
    // needed.
    if (IsLongNote() && isTouched && getTopAnchor() <= tapLineY()) touchEnd();
}

void BoxBase::MissBox() {
    GameController* gc = gameController.get();
    // Only an untouched player's note that must be touched can be missed; the rest pass without
    // penalty.
    if (isTouched || !gc || gc->gameState != GameState::PLAYING || isOpponent || !isMustTouch) return;
    if (Qor::EventHandler* events = Qor::EventHandler::ins.get()) {
        const NoteEventPayload payload{animIndex, noteTag, !isOpponent};
        // The event handler is asked first, and when it takes the miss the controller's penalty is
        // skipped.
        if (events->HandleEvent(NoteEventType::MISS_NOTE, payload.ToJson())) return;
    }
    // A long note counts for its length in units, a short one for 1.
    gc->MissNote(IsLongNote() ? calculateLength(sizeY) : 1);
}

// Registers the hit and returns true only for the call that made it, so false means already
// touched or no controller. A short note is finished here; a long one goes on in longTouchedBox.
bool BoxBase::touchedBox(float /*distance*/, float /*containerY*/) {
    if (isTouched) return false;
    GameController* gc = gameController.get();
    if (!gc) return false;
    gc->TruePressButton(isOpponent);

    bool handled = false;
    if (Qor::EventHandler* events = Qor::EventHandler::ins.get()) {
        const NoteEventPayload payload{animIndex, noteTag, !isOpponent};
        handled = events->HandleEvent(NoteEventType::TOUCHED_NOTE, payload.ToJson());
    }
    // A handled event replaces only the health change; rating, animation, singing and score still
    // follow.
    if (!handled) {
        if (HealthBar* health = gc->healthBar.get()) {
            const MapData* map = gc->mapData.get();
            if (isOpponent) {
                // The opponent's hits drain the health bar by the map's damage, if it has any,
                // while the player's own hit adds 1.
                if (map && map->enemyDamage > 0) health->Decrease(map->enemyDamage);
            } else {
                health->Increase(1);
            }
        }
    }

    showRenderer(icon, false);
    // Has to be set before any touchEnd below, which ignores an untouched note.
    isTouched = true;
    startTouchPositionY = object().worldPosition().y;
    if (!isOpponent && !isRatingShown) {
        isRatingShown = true;
        touchRating = gc->PlayBoxTouchedEffectText(*this);
        if (touchRating == RatingState::PERFECT) gc->addTouchEffect(object().worldPosition(), animIndex);
    }

    if (IsLongNote()) {
        canTouchLong = true;
        // The clone takes the line's place and scale, so the hold can shorten the clone and leave
        // the original's transform unchanged for the next use.
        showObject(lineObj, false);
        if (cloneLineObj) {
            cloneLineObj->setActive(isShowNote);
            if (lineObj) {
                cloneLineObj->setLocalPosition(lineObj->localPosition());
                cloneLineObj->setLocalScale(lineObj->localScale());
            }
            if (lineCloneEnd && lineEnd) lineCloneEnd->object().setLocalScale(lineEnd->object().localScale());
        }
        if (!isOpponent) gc->StartLoopTouchAnim(lane);
        if (Character* character = singer()) character->SingLongStart(animIndex);
        // Started before this check, so an at-once completion ends the hold it began.
        if (getTopAnchor() <= tapLineY()) touchEnd();
    } else {
        if (!isOpponent) gc->PlayTouchAnim(lane);
        if (Character* character = singer()) character->Sing(animIndex);
        touchEnd();
    }
    return true;
}

// Takes the distance the note has moved since the hit, not a step's worth, and does nothing once
// the hold has ended.
void BoxBase::longTouchedBox(float distance) {
    if (isEnded || !IsLongNote()) return;
    GameController* gc = gameController.get();
    // Keeps the farthest distance, so a smaller value later never takes credit away.
    holdDistance = std::max(holdDistance, distance);
    const float tapY = tapLineY();

    if (gc && !isOpponent && touchRating == RatingState::PERFECT &&
        distance > lastHoldEffectDistance + kHoldEffectStep) {
        // Counts the next step from the distance reached. Calls with 1.0, 1.6, 3.0 and 3.2 give
        // effects at 1.6 and 3.2, as 3.0 is not beyond 1.6 + 1.5.
        lastHoldEffectDistance = distance;
        const eng::Vec3 at = object().worldPosition();
        gc->addTouchEffect({at.x, tapY, at.z}, animIndex);
        if (auto* haptics = engine().services().get<platform::Haptics>())
            haptics->impact(platform::HapticImpact::Medium);
    }

    if (cloneLineObj) {
        eng::Vec3 at = cloneLineObj->worldPosition();
        // Pins the clone's lower end to the tap line while the note itself moves on, so the trail
        // seems to be used up there.
        at.y = tapY;
        cloneLineObj->setWorldPosition(at);
        const float height = std::max(0.f, sizeY - distance - 1);
        eng::Vec3 scale = cloneLineObj->localScale();
        scale.y = height;
        cloneLineObj->setLocalScale(scale);
        // At height 0 there is no inverse to take, so the end keeps its last scale. With size 5
        // and distance 1.5 the height is 2.5 and the end -0.4.
        if (height != 0 && lineCloneEnd) lineCloneEnd->object().setLocalScale({1, -1 / height, 1});
    }
    if (getTopAnchor() <= tapY) touchEnd();
}

// Closes a touched note once: several paths can reach it in one use, and isEnded turns the later
// ones away so that score and health are paid a single time.
void BoxBase::touchEnd() {
    if (!isTouched || isEnded) return;
    GameController* gc = gameController.get();
    if (gc && !isOpponent) gc->updateScore(gc->score + calculateScore());
    if (IsLongNote() && gc) {
        gc->StopLoopTouchAnime(lane);
        if (Character* character = singer()) character->SingLongEnd(animIndex);
        if (!isOpponent) {
            // One unit is taken off because the hit itself already stands for the first. With a
            // box size of 1, a hold of 5 is 2.5, rounded up to 3 units, and adds 2.
            const int gain = std::max(0, calculateLength(holdDistance) - 1);
            if (gain >= 1 && gc->healthBar) gc->healthBar->Increase(gain);
        }
    }
    isEnded = true;
    hideCloneLine();
}

void BoxBase::hideCloneLine() { showObject(cloneLineObj, false); }

// A long note earns its held units plus bonus and difficulty, without the speed boost: 4.2 held at
// box size 1, bonus 3 and difficulty 1 give 5 + 3 + 1 = 9. A short note is boosted and cut to a
// whole number: (3 + 1 + 1) * 1.5 = 7.5 gives 7.
int BoxBase::calculateScore() const {
    const GameController* gc = gameController.get();
    const int bonus = gc ? gc->GetScoreTouchedBonus(touchRating) : 0;
    const LevelController* level = LevelController::ins.get();
    const int difficulty =
        level ? static_cast<int>(level->gameDifficultMode) : GameConstants::defaultDifficultyMode;
    if (IsLongNote())
        return static_cast<int>(unitsCovering(holdDistance, GameConstants::defaultBoxSize)) + bonus + difficulty;
    const float boost = level ? level->GetBoostSpeedRate() : 1.f;
    return static_cast<int>(static_cast<float>(bonus + difficulty + 1) * boost);
}

// Measures half the distance in boxes, kept between 1 and the configured maximum. A maximum below
// 1 counts as 1, since std::clamp needs its bounds in order.
int BoxBase::calculateLength(float distance) {
    const float units = unitsCovering(distance * 0.5f, GameConstants::defaultBoxSize);
    // Clamped as a float, so a huge note never overflows the conversion.
    const float most = static_cast<float>(std::max(1, GameConstants::maxLongNoteLength));
    return static_cast<int>(std::clamp(units, 1.f, most));
}

// Takes the note out of play and gives it back to its pool, then reports it as passed with its
// side, whether it was hit or not.
void BoxBase::endMoving() {
    object().setActive(false);
    if (ObjectPool* pool = resolvePool()) pool->Release(&object());
    if (GameController* gc = gameController.get()) gc->countBoxPass(!isOpponent);
    hideCloneLine();
}

} // namespace tap
