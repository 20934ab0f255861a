/*
 * Shows the art of one rating and runs a timed popup on a label that all four ratings share.
 * PlayEffectByState picks art and colour by rating, and PlayTextEffect then clears what the
 * previous popup left and starts a new sequence. Because label and arts are shared, at most one
 * popup is visible, and a new hit replaces the one before it.
 */
#include "battle/TextScoreBonusEffect.h"

#include "engine/FieldReader.h"
#include "engine/FieldValues.h"
#include "engine/Log.h"
#include "engine/Sequence.h"
#include "engine/Text.h"
#include "engine/TweenKinds.h"
#include "engine/TweenUiKinds.h"
#include "engine/Tweens.h"

#include <utility>

namespace tap {

void TextScoreBonusEffect::readFields(const eng::FieldReader& fields) {
    eng::readField(fields, object(), "colorEffectBad", colorEffectBad);
    eng::readField(fields, object(), "colorEffectCool", colorEffectCool);
    eng::readField(fields, object(), "colorEffectGood", colorEffectGood);
    eng::readField(fields, object(), "colorEffectPerfect", colorEffectPerfect);
    gTextBad = fields.ref<eng::SceneObject>("gTextBad");
    gTextCool = fields.ref<eng::SceneObject>("gTextCool");
    gTextGood = fields.ref<eng::SceneObject>("gTextGood");
    gTextPerfect = fields.ref<eng::SceneObject>("gTextPerfect");
    mainText = fields.ref<eng::Text>("mainText");
}

void TextScoreBonusEffect::PlayEffectByState(RatingState state, const std::string& text) {
    eng::Log::debug("Rating popup: {} {}", static_cast<int>(state), text);
    switch (state) {
    case RatingState::PERFECT: PlayTextEffect(gTextPerfect.get(), text, colorEffectPerfect); break;
    case RatingState::GOOD: PlayTextEffect(gTextGood.get(), text, colorEffectGood); break;
    case RatingState::COOL: PlayTextEffect(gTextCool.get(), text, colorEffectCool); break;
    case RatingState::BAD: PlayTextEffect(gTextBad.get(), text, colorEffectBad); break;
    }
}

void TextScoreBonusEffect::PlayTextEffect(eng::SceneObject* art, const std::string& text, eng::Color colour) {
    // The list holds pointers to the four Ref fields, so an unset one is simply skipped.
    for (const auto* each : {&gTextBad, &gTextCool, &gTextGood, &gTextPerfect})
        if (eng::SceneObject* o = each->get()) o->setActive(false);
    if (art) art->setActive(true);
    eng::Text* label = mainText.get();
    // Without its text the popup shows the art alone.
    if (!label) return;
    label->setText(text);
    // This also brings back the alpha that an earlier fade took towards 0, as long as the rating's
    // colour has alpha of its own.
    label->setColor(colour);
    eng::Tweens& tweens = eng::tweens(engine());
    // Finds the running sequence through its fade of the text.
    tweens.killTarget(*label);
    eng::SceneObject& labelObject = label->object();
    labelObject.setLocalScale({kPopStartScale, kPopStartScale, 0});
    eng::Sequence pop({.id = label});
    // One popup lasts 0.1 + 0.5 + 0.4 = 1 second, and the art goes only after the text has faded.
    pop.append(eng::scaleTo(labelObject, 1.0f, kPopSeconds))
        .appendInterval(kHoldSeconds)
        .append(eng::fadeTo(*label, 0, kFadeSeconds))
        .appendCallback([shown = eng::Ref<eng::SceneObject>(art)] {
            // Captured as a Ref, not a raw pointer, because the art may be gone by the time this
            // runs.
            if (eng::SceneObject* o = shown.get()) o->setActive(false);
        });
    tweens.play(std::move(pop));
}

} // namespace tap
