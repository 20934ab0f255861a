/*
 * Plays a character's part in a song: note calls become animator triggers named by prefix and
 * direction, and the sprite's tint shows a miss until a later call restores it. readFields fills
 * the settings first, then onWake finds the animator and renderer and records the colour to return
 * to. Beat ticks run Idle, which also passes the tempo to SetBpm; the tempo is remembered so that
 * ChangeAnimator can write it into a new controller. The position getters share one sprite box,
 * while SetPosition works from the foot.
 */
#include "content/Character.h"

#include "core/GameConstants.h"
#include "core/GameUtils.h"
#include "engine/AnimationClip.h"
#include "engine/AnimationLibrary.h"
#include "engine/Animator.h"
#include "engine/Bounds.h"
#include "engine/FieldValues.h"
#include "engine/SpriteRenderer.h"

#include <cmath>

namespace tap {
namespace {

constexpr std::string_view kAssetPrefix = "res:";
constexpr int kArrowCount = 4;

} // namespace

void Character::readFields(const eng::FieldReader& fields) {
    eng::SceneObject& self = object();
    // Left out, the animator on the character's own object is used (found when it wakes).
    animator = fields.ref<eng::Animator>("animator");
    eng::AnimationLibrary& library = eng::animationLibrary(engine());
    if (auto path = fields.asset("idleClip")) idleClip = library.clip(*path);
    if (const eng::JsonNode list = fields.node()["singLongClip"]; list.exists()) {
        if (!list.isArray()) eng::warnBadField(fields, self, "singLongClip", "a list of \"res:\" clip references");
        // Entries keep their places: the index is the direction.
        for (const eng::JsonNode& item : list.items()) {
            const std::string text = item.textOr();
            // Both conditions matter: a string without the prefix is reported like a number would
            // be, and gets no clip.
            if (item.isString() && std::string_view(text).starts_with(kAssetPrefix)) {
                singLongClip.push_back(library.clip(text));
            } else {
                // A null entry is accepted silently as "no clip for this direction"; other
                // unusable values are reported.
                if (item.exists())
                    eng::warnBadField(fields, self, "singLongClip", "a list of \"res:\" clip references");
                // The empty slot keeps later clips on their directions: with a bad second entry,
                // the third still belongs to direction 2. ApplyTempo skips empty slots.
                singLongClip.push_back(nullptr);
            }
        }
    }
    eng::readField(fields, self, "idleSpeedScale", idleSpeedScale);
    eng::readField(fields, self, "icon", icon);
    eng::readField(fields, self, "iconDie", iconDie);
    eng::readField(fields, self, "offsetShowCam", offsetShowCam);
    footTranform = fields.ref<eng::SceneObject>("footTranform");
    focusCameraTranform = fields.ref<eng::SceneObject>("focusCameraTranform");
    eng::readField(fields, self, "isHeroTemplate", isHeroTemplate);
    eng::readField(fields, self, "characterSelectionScale", characterSelectionScale);
    eng::readField(fields, self, "focusScale", focusScale);
    eng::readField(fields, self, "colorChangeWhenMiss", colorChangeWhenMiss);
    eng::readField(fields, self, "isSwapCharacter", isSwapCharacter);
    if (const eng::JsonNode value = fields.node()["tag"]; value.exists()) tag = value.textOr();
}

void Character::onWake() {
    if (!animator) animator = get<eng::Animator>();
    // Its own object first, then the active children in order.
    eng::SpriteRenderer* renderer = object().getInChildren<eng::SpriteRenderer>();
    // The art's usual child counts even while it is inactive.
    if (!renderer)
        if (eng::SceneObject* art = object().findChild("sprite")) renderer = art->get<eng::SpriteRenderer>();
    spriteRenderer = renderer;
    if (!renderer) return;
    // This is the colour that Sing, SingLongStart and Idle restore, so a colour given to the
    // renderer after waking lasts only until one of them runs.
    defaultColor = renderer->color();
    renderer->setShown(GameConstants::showCharacters > 0);
}

int Character::MapDirection(int dir) const {
    if (!isSwapCharacter) return dir;
    // Only the outer pair of each group of four trades places. Mapping twice gives the original
    // direction back, so a direction must be mapped exactly once on its way to a trigger name.
    switch (dir) {
    case 0: return 3;
    case 3: return 0;
    case 4: return 7;
    case 7: return 4;
    default: return dir;
    }
}

// The fallback passes the unmapped direction on, so that mirroring is applied once per attempt.
// For a mirrored character, "Sing" with 7 tries "Sing4"; if the rig lacks it, 7 % 4 = 3 is tried
// and maps to "Sing0". The second attempt is below four, so the recursion ends there.
void Character::TriggerByDirection(std::string_view prefix, int dir) {
    const std::string name = std::string(prefix) + std::to_string(MapDirection(dir));
    if (GameUtils::HasAnimatorParameter(name, animator.get())) {
        animator->setTrigger(name);
        return;
    }
    // An alternative animation the rig lacks plays as its plain arrow.
    if (dir >= kArrowCount) TriggerByDirection(prefix, dir % kArrowCount);
}

// Covers both prefixes and all eight numbers, so it needs no mapping and no memory of which hold
// was last started.
void Character::ResetSingLongTriggers() {
    for (const std::string_view prefix : {"SingLongStart", "SingLongEnd"})
        for (int i = 0; i < kDirectionCount; ++i) {
            const std::string name = std::string(prefix) + std::to_string(i);
            if (GameUtils::HasAnimatorParameter(name, animator.get())) animator->resetTrigger(name);
        }
}

void Character::SetTint(eng::Color color) {
    if (spriteRenderer) spriteRenderer->setColor(color);
}

void Character::Sing(int dir) {
    TriggerByDirection("Sing", dir);
    SetTint(defaultColor);
}

void Character::SingLongStart(int dir) {
    // Must come before the new trigger is set: it clears hold triggers left over from earlier
    // notes, and run afterwards it would clear the new one too.
    ResetSingLongTriggers();
    TriggerByDirection("SingLongStart", dir);
    SetTint(defaultColor);
}

void Character::SingLongEnd(int dir) {
    ResetSingLongTriggers();
    // The tint is left as it is, so a miss colour shown during the hold stays until the next Sing,
    // SingLongStart or Idle.
    TriggerByDirection("SingLongEnd", dir);
}

void Character::MissNote(int dir) {
    // There is no fallback to the plain arrow here: a rig without "MissNote5" plays nothing for
    // direction 5, but the tint still changes.
    const std::string name = "MissNote" + std::to_string(MapDirection(dir));
    if (GameUtils::HasAnimatorParameter(name, animator.get())) animator->setTrigger(name);
    SetTint(colorChangeWhenMiss);
}

void Character::Idle(int bpm) {
    if (GameUtils::HasAnimatorParameter("Idle", animator.get())) animator->setTrigger("Idle");
    SetBpm(static_cast<float>(bpm));
    SetTint(defaultColor);
}

void Character::Tick(int bpm) { Idle(bpm); }

// The test is written as !(bpm > 0) so that NaN is refused along with zero and negatives. An
// unchanged tempo returns early, which matters because Idle calls this on each tick.
void Character::SetBpm(float bpm) {
    // A tempo of none would make the beat endless.
    if (!(bpm > 0) || !std::isfinite(bpm) || bpm == currentBpm) return;
    ApplyTempo(bpm);
    currentBpm = bpm;
}

void Character::ApplyTempo(float bpm) {
    // Seconds per beat: 120 bpm gives 0.5.
    const double beat = 60.0 / bpm;
    if (idleClip) {
        // Clip length over beat length is the speed at which one loop fills one beat. A 1-second
        // clip at 120 bpm gets 1 * 1 / 0.5 = 2; an idleSpeedScale of 0.5 gives 1, so the loop
        // spans two beats.
        idleSpeed = static_cast<float>(idleClip->length() * idleSpeedScale / beat);
        if (GameUtils::HasAnimatorParameter("IdleSpeed", animator.get())) animator->setFloat("IdleSpeed", idleSpeed);
    }
    // Stops at the shorter of the list and the direction count: missing entries keep the
    // controller's own speed, and entries past the eighth are ignored.
    for (int i = 0; i < kDirectionCount && i < static_cast<int>(singLongClip.size()); ++i) {
        // The number is the clip's own index, not a mapped direction, so it matches the number
        // TriggerByDirection puts in the trigger name after mapping.
        const std::string name = "SingLongSpeed" + std::to_string(i);
        if (singLongClip[i] && GameUtils::HasAnimatorParameter(name, animator.get()))
            animator->setFloat(name, static_cast<float>(singLongClip[i]->length() / beat));
    }
}

void Character::ChangeAnimator(std::shared_ptr<const eng::AnimatorController> controller) {
    if (!animator) return;
    animator->setController(std::move(controller));
    // A new controller starts from its own defaults: keep the loops on the song's beat.
    if (currentBpm > 0) ApplyTempo(currentBpm);
}

eng::Bounds Character::SpriteBounds() const {
    if (spriteRenderer) return spriteRenderer->worldBounds();
    // Without a renderer the box has no size, so the centre and the bottom both fall on the
    // object's position.
    return {object().worldPosition(), {}};
}

eng::Vec3 Character::GetCenterPosition() const { return SpriteBounds().center; }

// The side points lie offsetShowCam away from the centre, not at the sprite's edges: with the
// centre at x = 5 and an offset of 1 they are at 4 and 6.
eng::Vec3 Character::GetLeftPosition() const { return GetCenterPosition() - eng::Vec3{offsetShowCam, 0, 0}; }

eng::Vec3 Character::GetRightPosition() const { return GetCenterPosition() + eng::Vec3{offsetShowCam, 0, 0}; }

eng::Vec3 Character::GetBottomPosition() const {
    const eng::Bounds bounds = SpriteBounds();
    // Half the height below the centre: a centre at y = 2 and a height of 3 give 0.5.
    return bounds.center - eng::Vec3{0, bounds.size.y * 0.5f, 0};
}

eng::Vec3 Character::GetFootPosition() const {
    return footTranform ? footTranform->worldPosition() : object().worldPosition();
}

void Character::SetPosition(eng::Vec3 position) {
    // Moves the object by the distance its foot has to travel, which relies on the foot moving
    // along with the object. With the object at y = 0, its foot at -1 and a target of 0, the
    // object goes to 1.
    object().setWorldPosition(object().worldPosition() + (position - GetFootPosition()));
}

int Character::GetSortingOrder() const { return spriteRenderer ? spriteRenderer->sortingOrder() : 0; }

void Character::SetSortingOrder(int order) {
    if (spriteRenderer) spriteRenderer->setSortingOrder(order);
}

eng::Ref<eng::SceneObject> Character::GetFocusTransform() const { return focusCameraTranform; }

eng::Vec3 Character::GetFocusScale() const {
    // focusScale counts only together with a focus object; without one the scale stays neutral.
    return focusCameraTranform ? eng::Vec3{focusScale, focusScale, focusScale} : eng::Vec3{1, 1, 1};
}

} // namespace tap
