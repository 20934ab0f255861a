#pragma once
#include "battle/RatingState.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vec.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {
class SceneObject;
class SpriteRenderer;
struct Sprite;
} // namespace eng

namespace tap {

class Character;
class GameController;
class ObjectPool;

// One falling note of the battle. It scrolls with the note container and never moves by itself;
// its position is its bottom edge. It watches itself against the battle's top, tap line and
// bottom markers, plays itself when it is the opponent's, counts a miss when a player's note
// passes the bottom marker untouched, and carries out every consequence of a hit or a hold.
// Template fields: "iconSpriteList", "iconSpriteListOpponent", "lineSpriteList",
// "lineSpriteListOpponent", "lineEndSpriteList", "lineEndSpriteListOpponent" (sprite lists, one
// per lane), "icon", "line", "lineEnd", "lineClone", "lineCloneEnd" ("#/Path" to sprite
// renderers), "lineObj", "cloneLineObj" ("#/Path" to objects), "isBoxTouchFail", "isMustTouch".
class BoxBase : public eng::Component {
public:
    // A note at least this long is a long (held) note.
    static constexpr float kLongNoteMinSize = 2.8f;
    // Half width of the hit area across the lane, and how much wider the judging's fallback looks.
    static constexpr float SIZE_X = 0.79f;
    static constexpr float EXTRA_X = 0.3f;

    // --- template fields ---
    std::vector<std::shared_ptr<const eng::Sprite>> iconSpriteList, iconSpriteListOpponent;
    std::vector<std::shared_ptr<const eng::Sprite>> lineSpriteList, lineSpriteListOpponent;
    std::vector<std::shared_ptr<const eng::Sprite>> lineEndSpriteList, lineEndSpriteListOpponent;
    eng::Ref<eng::SpriteRenderer> icon;
    eng::Ref<eng::SceneObject> lineObj;
    eng::Ref<eng::SpriteRenderer> line, lineEnd;
    eng::Ref<eng::SceneObject> cloneLineObj;
    eng::Ref<eng::SpriteRenderer> lineClone, lineCloneEnd;
    // The note takes no action of its own.
    bool isBoxTouchFail = false;
    // Cleared: never counted missed, and an opponent note does not play itself.
    bool isMustTouch = true;

    // --- set per spawn ---
    int boxID = 0;
    int lane = 0;
    int animIndex = 0;
    bool isOpponent = false;
    bool isShowNote = true;
    std::string noteTag;
    float sizeY = 0;
    bool isLastBox = false;
    eng::Ref<BoxBase> previousBox, nextBox;
    eng::Ref<GameController> gameController;

    // --- run-time state ---
    bool isTouched = false;
    bool canTouchLong = false;
    float startTouchPositionY = 0;
    float holdDistance = 0;
    bool isEnded = false;
    bool isEnteredTop = false, isEnteredBottom = false, isExitedBottom = false;
    // Set by the battle controller when the note reaches the tap line.
    bool isTriggerPerfect = false;
    bool isRatingShown = false;
    RatingState touchRating = RatingState::BAD;
    float lastHoldEffectDistance = 0;

    void readFields(const eng::FieldReader& fields) override;

    // Once, when the spawner creates the note. `pool` must be one of the controller's note pools;
    // the note remembers which one and reaches it through the controller, never by address.
    void setInfo(GameController* controller, ObjectPool* pool);
    // Every spawn: clears the run-time state (here, so a hit made right after the spawn is never
    // erased later), stores the spawn values, places the note and picks its lane's sprites.
    // `num`, `speed` and `length` are the chart row's values; the note does not use them.
    void initBox(int boxId, int num, float speed, float length, eng::Vec3 position, int lane, int animIndex,
                 bool isOpponent, bool showNote, const std::string& tag);
    // The second argument has no effect.
    void setScaleBox(float size, int = 0);
    static bool IsLongNote(int, float size) { return size >= kLongNoteMinSize; }
    bool IsLongNote() const { return IsLongNote(0, sizeY); }

    // A touch begins on the note: `distance` = tap line y − note y, `containerY` the container's y.
    // False when it was touched already.
    bool touchedBox(float distance, float containerY);
    // Every frame of a hold; `distance` = how far the note's bottom has passed the tap line.
    void longTouchedBox(float distance);
    // Completes the hit, once per note.
    void touchEnd();
    int calculateScore() const;
    // Health units of a hold `distance`: 1 .. GameConstants::maxLongNoteLength.
    static int calculateLength(float distance);
    // World y of the note's top.
    float getTopAnchor() const;
    float getTopAnchorLocal() const;
    bool isBonus() const { return false; }
    // Clears the per-spawn run-time state.
    void reset();
    void MissBox();
    // Leaves the screen: back to its pool.
    void endMoving();

protected:
    void onStep() override;

private:
    // Which of the controller's pools the note returns to.
    enum class PoolSlot { None, Short, Long, Tagged };

    ObjectPool* resolvePool() const;
    void applyLaneSprites();
    void hideCloneLine();
    float tapLineY() const;
    // The character of the note's side that sings it; none without a map.
    Character* singer() const;

    PoolSlot poolSlot_ = PoolSlot::None;
    std::string poolTag_;
};

} // namespace tap
