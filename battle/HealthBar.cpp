/*
 * Keeps the health number within its maximum and draws it as a fill, a slider, a text and two
 * faces. Points come in through Increase and Decrease, go through SetHealth for clamping, and
 * reach the screen through UpdateBar. SetHealth does not draw, so each public change calls
 * UpdateBar after it. The number changes at once, while the fill and the slider glide to it.
 */
#include "battle/HealthBar.h"

#include "battle/IGameController.h"
#include "content/Character.h"
#include "content/MapData.h"
#include "core/GameConstants.h"
#include "core/ImageUtils.h"
#include "core/LevelController.h"
#include "engine/FieldReader.h"
#include "engine/FieldValues.h"
#include "engine/Image.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/TweenUiKinds.h"
#include "engine/Tweens.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace tap {
namespace {

void showIcon(eng::Image* icon, std::shared_ptr<const eng::Sprite> sprite) {
    if (!icon) return;
    // The sprite goes in first, because the fitting that follows measures the icon's current
    // sprite.
    icon->setSprite(std::move(sprite));
    ImageUtils::FitHeightToSprite(icon);
}

} // namespace

void HealthBar::readFields(const eng::FieldReader& fields) {
    eng::readField(fields, object(), "health", health);
    eng::readField(fields, object(), "maxHealth", maxHealth);
    fillImage = fields.ref<eng::Image>("fillImage");
    iconSlider = fields.ref<eng::Slider>("iconSlider");
    myIcon = fields.ref<eng::Image>("myIcon");
    opIcon = fields.ref<eng::Image>("opIcon");
    txtHealth = fields.ref<eng::Text>("txtHealth");
    fields.events("onDie", onDie);
    gameController = fields.ref<IGameController>("gameController");
}

void HealthBar::Reset(const MapData& map) {
    const LevelController* level = LevelController::ins.get();
    // The cast drops the fraction, so a boost of 1.5 counts as 1 and one of 2 doubles the maximum.
    const int rate = static_cast<int>(level ? level->GetBoostHealthRate() : 1.0f);
    const int max = map.maxHealth > 0 ? map.maxHealth : GameConstants::maxHealth;
    // A maximum of 0 or less (tuned that way, or a boost rate below 1) would leave nothing to divide by.
    maxHealth = std::max(max * rate, 1);
    // Integer halving rounds down: a maximum of 101 starts at 50.
    health = maxHealth / 2;
    UpdateBar();
}

void HealthBar::SetHealth(double value) {
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow. A fraction is cut off.
    health = static_cast<int>(std::clamp(value, 0.0, static_cast<double>(std::max(maxHealth, 0))));
}

void HealthBar::Increase(int points) {
    SetHealth(health + static_cast<double>(points) * GameConstants::healthIncreaseStep);
    UpdateBar();
}

void HealthBar::Decrease(float points) {
    // The product is cut toward zero: below 1 it costs nothing.
    const float loss = std::trunc(static_cast<float>(GameConstants::healthDecreaseStep) * points);
    SetHealth(health - static_cast<double>(loss));
    // Listeners run after the new health is stored but before the bar is redrawn, so they read 0
    // from `health` while the text still shows the old number.
    if (health <= 0) onDie.invoke();
    UpdateBar();
}

void HealthBar::RefillFull() {
    SetHealth(maxHealth);
    UpdateBar();
}

void HealthBar::UpdateBar() {
    // A maximum set by hand to 0 still draws.
    const float lost = static_cast<float>(maxHealth - health) / static_cast<float>(std::max(maxHealth, 1));
    eng::Tweens& tweens = eng::tweens(engine());
    // The fill shows the lost part and the slider the remaining one: 25 of 100 gives a fill of
    // 0.75 and a slider at 0.25.
    if (eng::Image* fill = fillImage.get()) tweens.play(eng::fillTo(*fill, lost, kBarTweenSeconds));
    if (eng::Slider* slider = iconSlider.get()) tweens.play(eng::valueTo(*slider, 1 - lost, kBarTweenSeconds));
    UpdateIcons();
    if (eng::Text* text = txtHealth.get()) text->setText(std::to_string(health));
}

void HealthBar::UpdateIcons() {
    const IGameController* controller = gameController.get();
    const MapData* map = controller ? controller->battleMap().get() : nullptr;
    // Until a map is there, the icons keep the sprites they have.
    if (!map) return;
    const Character* me = map->myPlayer.get();
    const Character* opponent = map->opPlayer.get();
    const int quarter = maxHealth / 4;
    // Multiplying before dividing keeps precision: a maximum of 10 gives 7, where three times
    // `quarter` would give 6.
    const int threeQuarters = 3 * maxHealth / 4;
    // Whoever is far behind shows its losing face.
    if (health > quarter) {
        if (me) showIcon(myIcon.get(), me->icon);
        // With a maximum of 100, health 26 to 74 shows both normal faces, 75 and up the opponent's
        // losing face, and 25 or less the player's.
        if (opponent) showIcon(opIcon.get(), health < threeQuarters ? opponent->icon : opponent->iconDie);
    } else {
        if (me) showIcon(myIcon.get(), me->iconDie);
        if (opponent) showIcon(opIcon.get(), opponent->icon);
    }
}

} // namespace tap
