/*
 * Turns finger or mouse input into note hits, holds, releases and wrong taps, and rates and scores
 * the results. HandleTouch picks the input source, getBoxTouched searches the pools' in-use notes
 * near the tap line, and TouchBox, HoldBox or ReleaseBox passes the outcome to the note. A press
 * that finds nothing goes through CheckWrongTap, which may end in MissNote and cost health.
 * listHoldingBox remembers held notes between calls, and the rating counters feed the accuracy and
 * bonus figures. Notes are judged by their world height relative to the tap line.
 */
#include "battle/BoxBase.h"
#include "battle/GameController.h"
#include "battle/GameUI.h"
#include "battle/HealthBar.h"
#include "battle/MusicController.h"
#include "battle/MusicPlayer.h"
#include "battle/TextScoreBonusEffect.h"
#include "battle/TouchEffect.h"
#include "content/Character.h"
#include "content/MapData.h"
#include "core/AudioManager2.h"
#include "core/DelayUtils.h"
#include "core/GameConstants.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "platform/Haptics.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace tap {
namespace {

// The in-use notes of every note pool in judging order: short notes, the tag pools, long notes.
// `longPool` tells the callback which kind of pool the note came from.
template <typename F>
void forEachNote(const GameController& gc, bool withShortPools, F&& visit) {
    // A visitor that returns true ends the whole search, not just the current pool: walk reports
    // it and the caller skips the remaining pools.
    auto walk = [&](const ObjectPool& pool, bool longPool) {
        for (const eng::Ref<eng::SceneObject>& used : pool.used())
            if (eng::SceneObject* obj = used.get())
                if (BoxBase* box = obj->get<BoxBase>())
                    if (visit(*box, longPool)) return true;
        return false;
    };
    if (withShortPools) {
        if (walk(gc.boxSquarePool, false)) return;
        for (const auto& entry : gc.specialBoxPoolHash)
            if (walk(entry.second, false)) return;
    }
    walk(gc.boxSquareLongPool, true);
}

// Without a tap line, judging falls back to world height 0.
float tapLineY(const GameController& gc) { return gc.tTapArea ? gc.tTapArea->worldPosition().y : 0.f; }

float noteY(const BoxBase& box) { return box.object().worldPosition().y; }

// Top of the part of a note a touch can reach: at least half a default note above its bottom.
float hitAreaTop(const BoxBase& box, float reach) { return noteY(box) + std::max(reach, box.sizeY); }

bool withinAcross(eng::Vec3 position, const BoxBase& box, float halfWidth) {
    // Compares the touch's world x with the note's local x, so the two agree only while the note
    // container sits at x 0 and is not scaled across.
    return std::fabs(position.x - box.object().localPosition().x) <= halfWidth;
}

// Within `halfWidth` across, and the tap line from `reach` below the note's bottom up to its hit
// area's top.
bool inTouchWindow(const GameController& gc, eng::Vec3 position, const BoxBase& box, float halfWidth,
                   float reach) {
    const float line = tapLineY(gc);
    // A note at height 1 with sizeY 3 and reach 0.5 matches while the line is between 0.5 and 4. A
    // long note therefore stays reachable along its whole length.
    return withinAcross(position, box, halfWidth) && noteY(box) - reach <= line && line <= hitAreaTop(box, reach);
}

// The player's note not yet hit, or a held long note that keeps matching.
bool canBeTouched(const BoxBase& box, bool longPool, bool isHolding) {
    // Without the holding case, a long note already marked as touched would drop out of the search
    // and could not be held.
    return !box.isOpponent && (!box.isTouched || (longPool && isHolding));
}

void hapticImpact(eng::Engine& engine, platform::HapticImpact strength) {
    if (auto* haptics = engine.services().get<platform::Haptics>()) haptics->impact(strength);
}

// Called with 0 on a wrong tap and with 1 by TruePressButton, so the voice stays muted until the
// next good press.
void setVoiceVolume(const GameController& gc, float volume) {
    MusicController* music = gc.musicController.get();
    if (MusicPlayer* player = music ? music->musicPlayer.get() : nullptr) player->SetVolume(true, volume);
}

void updateScoreInfo(const GameController& gc) {
    if (GameUI* ui = gc.gameUI.get()) ui->UpdateScoreInfo();
}

// Whether a held object still carries a note of this frame's holds.
bool heldNow(const std::vector<eng::Ref<eng::SceneObject>>& held, int boxID) {
    return std::any_of(held.begin(), held.end(), [boxID](const eng::Ref<eng::SceneObject>& ref) {
        const BoxBase* box = ref ? ref->get<BoxBase>() : nullptr;
        return box && box->boxID == boxID;
    });
}

// The rating's name in the judged-lane log line.
const char* ratingName(RatingState rating) {
    switch (rating) {
    case RatingState::PERFECT: return "PERFECT";
    case RatingState::GOOD: return "GOOD";
    case RatingState::COOL: return "COOL";
    case RatingState::BAD: break;
    }
    return "BAD";
}

} // namespace

void GameController::HandleTouch() {
    if (engine().input().touchSupported())
        HandleTouchPoints();
    else
        HandleMouse();
}

// Collects this call's holds in a separate list, compares it with listHoldingBox to find holds
// that ended, then replaces the old list.
void GameController::HandleTouchPoints() {
    const eng::Input& input = engine().input();
    if (input.touches().empty()) {
        listHoldingBox.clear();
        return;
    }
    const eng::Camera* camera = mainCamera.get();
    if (!camera) return;
    const float containerY = boxsContainer ? boxsContainer->localPosition().y : 0.f;

    std::vector<eng::Ref<eng::SceneObject>> held;
    for (const eng::Touch& touch : input.touches()) {
        const eng::Vec3 point = camera->screenToWorld(touch.position, 0);
        // Only x matters in the note search, since notes are tested against the tap line and not
        // against the finger's height.
        const eng::Vec3 position{point.x, std::fabs(containerY - point.y), 0};
        switch (touch.phase) {
        case eng::TouchPhase::Began: {
            const std::vector<BoxBase*> found = getBoxTouched(position, false, false);
            if (!found.empty()) {
                // One new finger hits one note, the lowest found, so stacked notes need separate
                // taps.
                TouchBox(*found.front(), point);
                held.emplace_back(&found.front()->object());
            }
            // held also contains notes found by earlier fingers in this loop, so a stray finger is
            // not punished when another one has already hit or is holding a note.
            CheckWrongTap(point, held);
            break;
        }
        case eng::TouchPhase::Moved:
        case eng::TouchPhase::Stationary:
            for (BoxBase* box : getBoxTouched(position, true, true)) {
                HoldBox(*box);
                held.emplace_back(&box->object());
            }
            break;
        case eng::TouchPhase::Ended:
        case eng::TouchPhase::Cancelled:
            // ReleaseBox also removes the note from listHoldingBox, so the loop below does not end
            // the same hold a second time.
            for (BoxBase* box : getBoxTouched(position, false, true)) ReleaseBox(box);
            break;
        }
    }
    // A note held last frame that no touch found this frame: the finger slid off or lifted.
    for (const eng::Ref<eng::SceneObject>& before : listHoldingBox) {
        BoxBase* box = before ? before->get<BoxBase>() : nullptr;
        if (box && !heldNow(held, box->boxID)) box->touchEnd();
    }
    listHoldingBox = std::move(held);
}

// Unlike the touch path, listHoldingBox is not rebuilt on each call: a press adds a note and the
// release takes the first one off.
void GameController::HandleMouse() {
    const eng::Camera* camera = mainCamera.get();
    if (!camera) return;
    const eng::Mouse& mouse = engine().input().mouse();
    const eng::Vec3 point = camera->screenToWorld(mouse.position(), 0);
    const float containerY = boxsContainer ? boxsContainer->worldPosition().y : 0.f;
    const eng::Vec3 position{point.x, std::fabs(containerY - point.y), 0};

    if (mouse.pressed(eng::MouseButton::Left)) {
        const std::vector<BoxBase*> found = getBoxTouched(position, false, false);
        if (!found.empty()) {
            TouchBox(*found.front(), point);
            listHoldingBox.emplace_back(&found.front()->object());
        }
        // A note hit by this press is already in the list, which keeps the press from counting as
        // wrong.
        CheckWrongTap(point, listHoldingBox);
    }
    if (mouse.held(eng::MouseButton::Left))
        for (BoxBase* box : getBoxTouched(position, true, true)) HoldBox(*box);
    if (mouse.released(eng::MouseButton::Left) && !listHoldingBox.empty()) {
        const eng::Ref<eng::SceneObject>& first = listHoldingBox.front();
        if (BoxBase* box = first ? first->get<BoxBase>() : nullptr) {
            ReleaseBox(box);
        } else {
            // An object destroyed while held names no note: dropped, or it would keep every
            // later tap from counting as a wrong one.
            listHoldingBox.erase(listHoldingBox.begin());
        }
    }
}

// Searches a narrow window first. Only a fresh press that found nothing there gets a second pass
// with the wider, speed-dependent window; holds and releases must match the narrow one.
std::vector<BoxBase*> GameController::getBoxTouched(eng::Vec3 position, bool longOnly, bool isHolding) {
    std::vector<BoxBase*> found;
    forEachNote(*this, !longOnly, [&](BoxBase& box, bool longPool) {
        if (IsBoxOnTouchLine(position, box, longPool, isHolding)) found.push_back(&box);
        return false;
    });
    if (found.empty() && !isHolding) {
        forEachNote(*this, !longOnly, [&](BoxBase& box, bool longPool) {
            if (IsBoxNearTouchLine(position, box, longPool, false)) found.push_back(&box);
            return false;
        });
    }
    // Lowest first: the note that reached the line first.
    std::stable_sort(found.begin(), found.end(), [](const BoxBase* a, const BoxBase* b) {
        return a->object().localPosition().y < b->object().localPosition().y;
    });
    return found;
}

bool GameController::IsBoxOnTouchLine(eng::Vec3 position, const BoxBase& box, bool longPool,
                                      bool isHolding) const {
    return inTouchWindow(*this, position, box, BoxBase::SIZE_X, GameConstants::defaultBoxSize * 0.5f) &&
           canBeTouched(box, longPool, isHolding);
}

bool GameController::IsBoxNearTouchLine(eng::Vec3 position, const BoxBase& box, bool longPool,
                                        bool isHolding) const {
    // The reach grows with note speed through GetJudgeRange, because a faster note spends less
    // time near the line.
    return inTouchWindow(*this, position, box, BoxBase::SIZE_X + BoxBase::EXTRA_X,
                         GameConstants::touchLineRange * GetJudgeRange()) &&
           canBeTouched(box, longPool, isHolding);
}

void GameController::TouchBox(BoxBase& box, eng::Vec3 touchPoint) {
    // Touches above world height 0 are ignored here, and CheckWrongTap applies the same limit, so
    // they neither hit nor count as wrong.
    if (touchPoint.y > 0) return;
    if (!box.isOpponent) {
        const float containerY = boxsContainer ? boxsContainer->localPosition().y : 0.f;
        // The offset is positive once the note is below the line: a line at -3 and a note at -3.5
        // give 0.5.
        box.touchedBox(tapLineY(*this) - noteY(box), containerY);
    }
    onTouchBox.emit(&box);
}

void GameController::HoldBox(BoxBase& box) {
    if (box.canTouchLong) box.longTouchedBox(tapLineY(*this) - noteY(box));
}

void GameController::ReleaseBox(BoxBase* box) {
    if (!box) return;
    box->touchEnd();
    std::erase_if(listHoldingBox, [box](const eng::Ref<eng::SceneObject>& ref) { return ref == &box->object(); });
}

void GameController::CheckWrongTap(eng::Vec3 touchPoint, const std::vector<eng::Ref<eng::SceneObject>>& held) {
    if (touchPoint.y > 0 || !held.empty()) return;
    const int lane = GetLanePress(touchPoint.x);
    if (lane >= 0 && lane < static_cast<int>(defaulBoxPos.size()) &&
        !HasMissedBoxInLane({touchPoint.x, touchPoint.y, 0}))
        MissPressButton(lane);
}

// Picks the nearest lane however far away it is. Destroyed markers are skipped, a tie goes to the
// lower index (lanes at -1 and 1 with x 0 give the first), and -1 means there is no lane at all.
int GameController::GetLanePress(float x) const {
    int nearest = -1;
    float best = 0;
    for (std::size_t i = 0; i < defaulBoxPos.size(); ++i) {
        const eng::SceneObject* lane = defaulBoxPos[i].get();
        if (!lane) continue;
        const float distance = std::fabs(lane->worldPosition().x - x);
        if (nearest < 0 || distance < best) {
            nearest = static_cast<int>(i);
            best = distance;
        }
    }
    return nearest;
}

bool GameController::HasMissedBoxInLane(eng::Vec3 position) const {
    bool missed = false;
    forEachNote(*this, true, [&](BoxBase& box, bool) {
        if (!IsBoxPassedTouchLine(position, box)) return false;
        eng::Log::info("have box miss press {}", box.object().name());
        missed = true;
        return true;
    });
    return missed;
}

// Starts where the narrow touch window ends: with the line at 0, a note at -3 with sizeY 2 has its
// top at -1 and has passed.
bool GameController::IsBoxPassedTouchLine(eng::Vec3 position, const BoxBase& box) const {
    return withinAcross(position, box, BoxBase::SIZE_X + BoxBase::EXTRA_X) &&
           tapLineY(*this) > hitAreaTop(box, GameConstants::defaultBoxSize * 0.5f) && !box.isOpponent &&
           !box.isTouched;
}

// Gives the wrong-tap feedback (animation, vibration, muted voice, sound), then leaves health,
// miss count and combo to MissNote.
void GameController::MissPressButton(int lane) {
    eng::Log::info("Lane {}: wrong tap", lane);
    PlayTouchAnim(lane);
    if (const MapData* map = mapData.get())
        if (Character* me = map->myPlayer.get()) me->MissNote(lane);
    hapticImpact(engine(), platform::HapticImpact::Heavy);
    setVoiceVolume(*this, 0);
    if (AudioManager2* audio = AudioManager2::Instance())
        audio->PlaySFX("missnote" + std::to_string(engine().random().range(1, 4)), "", 0.1f);
    MissNote(1);
}

void GameController::MissNote(int n) {
    // n sets the health lost only; missCount rises by one whatever n is. With notDie set, the miss
    // is still counted but costs no health.
    if (!notDie)
        if (HealthBar* health = healthBar.get()) health->Decrease(static_cast<float>(n));
    ++missCount;
    updateScoreInfo(*this);
    perfectCombo = 0;
    // No note is passed along, so listeners have to accept null.
    onMissOrWrongTapBox.emit(nullptr);
}

void GameController::TruePressButton(bool isOpponent) {
    setVoiceVolume(*this, 1);
    if (!isOpponent) hapticImpact(engine(), platform::HapticImpact::Medium);
    // A good press restarts the focus timer, for opponent notes too.
    timeSinceFocus = 0;
}

// Updates the counters before showing anything, so the popup includes the current hit.
// GetScoreTouchedBonus reads the same perfectCombo, so its result depends on whether it is asked
// before or after this call.
RatingState GameController::PlayBoxTouchedEffectText(const BoxBase& box) {
    const RatingState rating = GetTouchRating(box);
    switch (rating) {
    case RatingState::PERFECT:
        ++perfectCombo;
        ++perfectCount;
        break;
    case RatingState::GOOD: ++goodCount; break;
    case RatingState::COOL: ++coolCount; break;
    case RatingState::BAD: ++badCount; break;
    }
    if (rating != RatingState::PERFECT) perfectCombo = 0;
    eng::Log::info("Lane {}: {}", box.lane, ratingName(rating));
    const MapData* map = mapData.get();
    if (auto* popup = map ? dynamic_cast<TextScoreBonusEffect*>(map->textScoreBonusEffect.get()) : nullptr) {
        // The combo text starts with the second PERFECT in a row, as " x2".
        const bool showCombo = rating == RatingState::PERFECT && perfectCombo >= 2;
        popup->PlayEffectByState(rating, showCombo ? " x" + std::to_string(perfectCombo) : "");
    } else if (!missingPopupLogged_) {
        // The flag limits the warning to one line, since this branch would otherwise log on every
        // hit.
        missingPopupLogged_ = true;
        eng::Log::warning("No rating popup on the map: ratings are not shown");
    }
    return rating;
}

RatingState GameController::GetTouchRating(const BoxBase& box) const {
    const float range = GetJudgeRange();
    const float line = tapLineY(*this);
    const float y = noteY(box);
    const auto within = [&](float share) { return y >= line - share * range && y <= line + share * range; };
    // Tested in this order so that the better rating wins where the bands overlap. With a range of
    // 1.2, a share of 0.5 would accept notes up to 0.6 above or below the line.
    if (within(RANGE_PERFECT)) return RatingState::PERFECT;
    if (within(RANGE_GOOD)) return RatingState::GOOD;
    if (within(RANGE_COOL)) return RatingState::COOL;
    return RatingState::BAD;
}

float GameController::GetJudgeRange() const {
    // A default speed of 0 or less (a remote value) has no ratio to speak of: the widest range.
    if (!(GameConstants::defaultBoxSpeed > 0)) return GameConstants::maxJudgeRange;
    // A boxSpeed of 12 against a default of 8 widens the range to 1.5, unless maxJudgeRange is
    // lower.
    return std::min(GameConstants::maxJudgeRange, boxSpeed / GameConstants::defaultBoxSpeed);
}

int GameController::GetScoreTouchedBonus(RatingState rating) const {
    switch (rating) {
    // The bonus grows with the streak: a perfectCombo of 5 gives 7.
    case RatingState::PERFECT: return perfectCombo + 2;
    case RatingState::GOOD: return SCORE_TOUCHED_GOOD;
    case RatingState::COOL: return SCORE_TOUCHED_COOL;
    case RatingState::BAD: break;
    }
    return 0;
}

void GameController::updateScore(int value) {
    // Replaces the score, so callers pass the new total and not the gain.
    score = value;
    updateScoreInfo(*this);
}

float GameController::GetAccuracy() const {
    // Misses carry no weight but do count in the divisor: 8 perfect, 1 good and 1 miss give 8.75 /
    // 10, or 87.5.
    const int judged = perfectCount + goodCount + coolCount + badCount + missCount;
    if (judged == 0) return 100;
    const double weighted = perfectCount + 0.75 * goodCount + 0.5 * coolCount + 0.25 * badCount;
    // Cuts to two decimals instead of rounding, so 2 perfects and 1 miss give 66.66 and the figure
    // is not rounded up to 100.
    return static_cast<float>(std::trunc(weighted / judged * 10000) / 100);
}

float GameController::GetPerfectPercent() const {
    if (playerBoxPassCount == 0) return 0;
    return static_cast<float>(std::trunc(static_cast<double>(perfectCount) / playerBoxPassCount * 10000) / 100);
}

int GameController::GetScoreBonusBySpeed() const {
    // A speed of 10.7 over a default of 8 gives 2, and speeds below the default give 0, not a
    // penalty.
    return static_cast<int>(std::floor(std::max(0.f, boxSpeed - GameConstants::defaultBoxSpeed)));
}

// A gameSpeed of 1.5 gives 5; below 1 the bonus turns negative, so 0.5 gives -5.
int GameController::GetScoreBonusByGameSpeed() const { return static_cast<int>((gameSpeed - 1) * 10); }

void GameController::addTouchEffect(eng::Vec3 localPosition, int lane) {
    eng::SceneObject* effect = touchEffectPool.Get();
    if (!effect) {
        const MapData* map = mapData.get();
        const std::shared_ptr<const eng::Template>& source =
            map && map->tapEffect ? map->tapEffect : touchEffectTemplate;
        if (!source) {
            eng::Log::warning("No hit effect template: hit effect skipped");
            return;
        }
        effect = source->instantiate(engine(), &object());
        if (!effect) return;
        // A new effect has to be registered as in use before the delayed Release can hand it back
        // to the pool.
        touchEffectPool.AddUsed(effect);
    }
    effect->setLocalPosition(localPosition);
    if (TouchEffect* touchEffect = effect->get<TouchEffect>()) {
        touchEffect->Play(lane);
        // The delayed callback holds references, not raw pointers, because the controller or the
        // effect may be destroyed before the time is up.
        const eng::Ref<eng::SceneObject> handle = effect;
        const eng::Ref<GameController> self = this;
        startRoutine(DelayUtils::WaitAndInvoke(touchEffect->time, [self, handle] {
            // Back to the pool still shown: the effect plays out by itself.
            if (GameController* controller = self.get())
                if (eng::SceneObject* obj = handle.get()) controller->touchEffectPool.Release(obj);
        }));
    }
}

bool GameController::isTriggerEnterTop(const BoxBase& box) const {
    // Compares the marker's local height with the note's world height, so the marker's parent must
    // add no vertical offset or scale. A missing marker never triggers.
    return topTransform && topTransform->localPosition().y >= noteY(box);
}

bool GameController::isTriggerEnterBottom1(const BoxBase& box) const {
    return bottom1Transform && bottom1Transform->localPosition().y >= noteY(box);
}

bool GameController::isTriggerExitBottom1(const BoxBase& box) const {
    // True once the note's whole length is below the marker: with the marker at -6 and sizeY 3,
    // from a note height of -9 down.
    return bottom1Transform && box.sizeY <= bottom1Transform->localPosition().y - noteY(box);
}

bool GameController::isTriggerPerfect(BoxBase& box) {
    if (tapLineY(*this) < noteY(box)) return false;
    // Not a plain test: each call that returns true also updates the focus from this note.
    UpdateFocusByNote(box);
    return true;
}

bool GameController::IsBoxTouchLine(const BoxBase& box) const {
    const float line = tapLineY(*this);
    const float y = noteY(box);
    // Uses the fixed touchLineRange, without the speed scaling that IsBoxNearTouchLine applies.
    return line - GameConstants::touchLineRange <= y && y <= line + GameConstants::touchLineRange;
}

bool GameController::IsBoxOverLine(const BoxBase& box, float margin) const {
    // With the line at -3 and a margin of 0.5, this holds from -3.5 downwards.
    return noteY(box) <= tapLineY(*this) - margin;
}

} // namespace tap
