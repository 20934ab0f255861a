/*
 * Each step of play reads the health bar's slider, decides whether the pose may follow it, and
 * holds the animator there. Because it reads the slider and not the health number, the pose glides
 * along with the bar's tween.
 */
#include "battle/HealthBarAnimation.h"

#include "battle/HealthBar.h"
#include "battle/IGameController.h"
#include "engine/Animator.h"
#include "engine/FieldReader.h"
#include "engine/FieldValues.h"
#include "engine/Slider.h"

namespace tap {
namespace {

// Falls smaller than this are slider jitter, not lost health.
constexpr float kDecreaseThreshold = 0.0001f;

} // namespace

void HealthBarAnimation::readFields(const eng::FieldReader& fields) {
    const eng::SceneObject& self = object();
    animator = fields.ref<eng::Animator>("animator");
    // Without this field the name already set stays.
    if (const eng::JsonNode name = fields.node()["animationName"]; name.exists()) animationName = name.textOr();
    eng::readField(fields, self, "runWhenIncrease", runWhenIncrease);
    eng::readField(fields, self, "runWhenDescrease", runWhenDescrease);
    eng::readField(fields, self, "isReverse", isReverse);
    gameController = fields.ref<IGameController>("gameController");
    healthBar = fields.ref<HealthBar>("healthBar");
}

void HealthBarAnimation::onStep() {
    const IGameController* controller = gameController.get();
    const HealthBar* bar = healthBar.get();
    // Outside PLAYING nothing is updated, so `lastValue` survives a pause.
    if (!controller || !bar || controller->battleState() != GameState::PLAYING) return;
    const eng::Slider* slider = bar->iconSlider.get();
    if (!slider) return;
    const float v = slider->value();
    // The negative start value lets the first reading in whatever the flags say. With falls
    // switched off, a slider going from 0.5 to 0.4 leaves the pose at 0.5 until the slider climbs
    // past it.
    if (lastValue < 0 || (v > lastValue && runWhenIncrease) || (v - lastValue < -kDecreaseThreshold && runWhenDescrease))
        lastValue = v;
    // The pose is held again on each step of play, also when the value has not moved.
    if (eng::Animator* a = animator.get()) a->hold(animationName, 0, isReverse ? 1 - lastValue : lastValue);
}

} // namespace tap
