#pragma once
#include "battle/RatingState.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Ref.h"

#include <string>

namespace eng {
class Text;
} // namespace eng

namespace tap {

// The rating popup of the stage: on each rated hit of the player, the rating's art with a
// combo text that pops in and fades out.
class TextScoreBonusEffect : public eng::Component {
public:
    using RatingState = tap::RatingState;

    static constexpr float kPopStartScale = 0.5f;
    static constexpr double kPopSeconds = 0.1;
    static constexpr double kHoldSeconds = 0.5;
    static constexpr double kFadeSeconds = 0.4;

    // Template fields of the same names; colours are white unless set.
    eng::Color colorEffectBad = eng::Color::white();
    eng::Color colorEffectCool = eng::Color::white();
    eng::Color colorEffectGood = eng::Color::white();
    eng::Color colorEffectPerfect = eng::Color::white();
    eng::Ref<eng::SceneObject> gTextBad;
    eng::Ref<eng::SceneObject> gTextCool;
    eng::Ref<eng::SceneObject> gTextGood;
    eng::Ref<eng::SceneObject> gTextPerfect;
    eng::Ref<eng::Text> mainText;

    // Shows the rating's art and colour, with `text` (the combo) under it.
    void PlayEffectByState(RatingState state, const std::string& text);
    // Shows `art` alone among the rating arts and pops `text` in; a new call restarts it.
    void PlayTextEffect(eng::SceneObject* art, const std::string& text, eng::Color colour);

    void readFields(const eng::FieldReader& fields) override;
};

} // namespace tap
