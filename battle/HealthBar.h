#pragma once
#include "engine/Component.h"
#include "engine/EventList.h"
#include "engine/Ref.h"

namespace eng {
class Image;
class Slider;
class Text;
} // namespace eng

namespace tap {

class IGameController;
class MapData;

// The battle's health: one number from 0 to maxHealth, drawn as a fill, a slider carrying the
// two characters' icons and a number. Template fields "health", "maxHealth", "fillImage",
// "iconSlider", "myIcon", "opIcon", "txtHealth" ("#/Path"), "onDie" (an event list) and
// "gameController" ("#/Path" to the battle controller, whose map gives the icons; or set by code).
class HealthBar : public eng::Component {
public:
    // Seconds the fill and the slider take to reach a new value.
    static constexpr double kBarTweenSeconds = 0.5;

    int health = 30;
    int maxHealth = 0;
    eng::Ref<eng::Image> fillImage;
    eng::Ref<eng::Slider> iconSlider;
    eng::Ref<eng::Image> myIcon;
    eng::Ref<eng::Image> opIcon;
    eng::Ref<eng::Text> txtHealth;
    // Raised on every loss that leaves health at 0, also when it already was 0.
    eng::EventList onDie;
    eng::Ref<IGameController> gameController;

    void readFields(const eng::FieldReader& fields) override;

    // Start of a battle: the map's maximum (the game's without one) times the health boost, at half.
    void Reset(const MapData& map);
    void Increase(int points);
    void Decrease(float points);
    void RefillFull();
    void UpdateBar();

private:
    // Writes `value` cut into 0..maxHealth; taken wide, so no sum of points overflows.
    void SetHealth(double value);
    void UpdateIcons();
};

} // namespace tap
