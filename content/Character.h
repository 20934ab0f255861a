#pragma once
#include "core/ITickable.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vec.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class AnimationClip;
class Animator;
class AnimatorController;
class SpriteRenderer;
struct Bounds;
struct Sprite;
} // namespace eng

namespace tap {

// An animated singer on the stage: turns note events into animator triggers by direction,
// bobs to the beat at the song's tempo, tints itself on a miss and measures positions from
// its sprite. Directions 0..3 are the arrows left, down, up, right; 4..7 their alternatives.
class Character : public eng::Component, public ITickable {
public:
    static constexpr int kDirectionCount = 8;

    eng::Ref<eng::Animator> animator;
    std::shared_ptr<const eng::AnimationClip> idleClip;
    // Hold-loop clips by direction, up to eight.
    std::vector<std::shared_ptr<const eng::AnimationClip>> singLongClip;
    float idleSpeedScale = 1;
    std::shared_ptr<const eng::Sprite> icon;
    std::shared_ptr<const eng::Sprite> iconDie;
    float offsetShowCam = 1;
    eng::Ref<eng::SceneObject> footTranform;
    eng::Ref<eng::SceneObject> focusCameraTranform;
    bool isHeroTemplate = false;
    float characterSelectionScale = 1;
    float focusScale = 1;
    eng::Color colorChangeWhenMiss{85.0f / 255, 40.0f / 255, 193.0f / 255, 1};
    bool isSwapCharacter = false;
    std::string tag;

    // Run-time state.
    eng::Ref<eng::SpriteRenderer> spriteRenderer;
    eng::Color defaultColor = eng::Color::white();
    float idleSpeed = 1;
    float currentBpm = 0;

    void readFields(const eng::FieldReader& fields) override;

    void Sing(int dir);
    void SingLongStart(int dir);
    void SingLongEnd(int dir);
    void MissNote(int dir);
    void Idle(int bpm);
    void Tick(int bpm) override;
    // Scales the idle and hold loops so that each lasts one beat; bpm <= 0 is ignored.
    void SetBpm(float bpm);
    void ChangeAnimator(std::shared_ptr<const eng::AnimatorController> controller);

    // World positions measured from the sprite's bounds (the object's position without one).
    eng::Vec3 GetCenterPosition() const;
    eng::Vec3 GetLeftPosition() const;
    eng::Vec3 GetRightPosition() const;
    eng::Vec3 GetBottomPosition() const;
    eng::Vec3 GetFootPosition() const;
    // Moves the character so that its foot lands on `position`.
    void SetPosition(eng::Vec3 position);
    int GetSortingOrder() const;
    void SetSortingOrder(int order);
    eng::Ref<eng::SceneObject> GetFocusTransform() const;
    eng::Vec3 GetFocusScale() const;

    // The direction as this character faces: mirrored characters exchange left and right.
    int MapDirection(int dir) const;

protected:
    void onWake() override;

private:
    // Sets `prefix` + mapped direction, falling back to the plain arrow for 4..7.
    void TriggerByDirection(std::string_view prefix, int dir);
    void ResetSingLongTriggers();
    // Writes the idle and hold loop speeds for this tempo (> 0).
    void ApplyTempo(float bpm);
    void SetTint(eng::Color color);
    eng::Bounds SpriteBounds() const;
};

} // namespace tap
