#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

#include <string>

namespace eng {
class Animator;
}

namespace tap {

class HealthBar;
class IGameController;

// Poses a stage animation along the health bar: while the battle plays, the animator holds
// `animationName` at the bar's slider value (or its complement when reversed), following
// rises and falls only as the two flags allow. Template fields "animator", "animationName",
// "runWhenIncrease", "runWhenDescrease", "isReverse", and "gameController" / "healthBar"
// ("#/Path", or set by code when the stage joins a battle).
class HealthBarAnimation : public eng::Component {
public:
    eng::Ref<eng::Animator> animator;
    std::string animationName;
    bool runWhenIncrease = true;
    bool runWhenDescrease = true;
    bool isReverse = false;
    // The value the pose shows; below 0 until the first frame of play.
    float lastValue = -1;
    eng::Ref<IGameController> gameController;
    eng::Ref<HealthBar> healthBar;

    void readFields(const eng::FieldReader& fields) override;

protected:
    void onStep() override;
};

} // namespace tap
