/*
 * Runs one showing of a toast. showToast places the object, starts the routine that fits the
 * background and plays the rise, whose completion calls finish. That hides the object, returns it
 * to its cache and reports the end. The same object is shown again and again, so each showing sets
 * its state anew.
 */
#include "core/Toast.h"

#include "engine/Engine.h"
#include "engine/FieldValues.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/TweenUiKinds.h"
#include "engine/Tweens.h"

#include <utility>

namespace tap {

namespace {
constexpr float kRise = 50;
constexpr double kRiseSeconds = 2.5;
constexpr float kBackgroundMargin = 10;
} // namespace

void Toast::showToast(IToastCache& cache, std::string text, std::function<void()> onDone) {
    // Cross-cast to the tracked base, so that the reference can turn null when the cache is
    // destroyed; finish casts it back.
    cache_ = dynamic_cast<eng::Tracked*>(&cache);
    onComplete_ = std::move(onDone);
    infoText = std::move(text);
    label_ = object().getInChildren<eng::Text>();
    rectTransform_ = get<eng::RectTransform>();
    eng::RectTransform* rect = rectTransform_.get();
    if (!rect) {
        eng::Log::error("Toast {} has no rectangle; it cannot rise", object().path());
        return;
    }
    rect->setAnchoredPosition({0, startPosition});
    if (eng::Text* label = label_.get()) label->setText(infoText);
    // The new text has no laid-out size yet, so fitting the background is put off.
    startRoutine(fitWhenLaidOut());
    object().setAsLastSibling();

    eng::Tweens& tweens = eng::tweens(engine());
    // The object is the tween's id, so a rise left from an earlier showing is stopped before it
    // can move or finish this one.
    tweens.killId(&object());
    const float from = rect->anchoredPosition().y;
    // With the default start the toast goes from -400 to -350 in 2.5 seconds.
    tweens.play(eng::anchoredYTo(*rect, from + kRise, kRiseSeconds,
                                 {.ease = eng::Ease::OutQuad,
                                  .id = &object(),
                                  .onComplete = [self = eng::Ref<Toast>(this)] {
                                      // The toast may have been destroyed by then, so it is
                                      // reached through a Ref.
                                      if (Toast* toast = self.get()) toast->finish();
                                  }}));
}

eng::Routine Toast::fitWhenLaidOut() {
    // Real time, so a paused game still sizes the background once the label has laid out.
    co_await eng::realSeconds(2 * engine().time().fixedDt());
    FitBackground();
}

void Toast::FitBackground() {
    eng::RectTransform* rect = rectTransform_.get();
    eng::Text* label = label_.get();
    eng::RectTransform* labelRect = label ? label->rectTransform() : nullptr;
    if (!rect || !labelRect) return;
    // A label of 200 by 40 gives a background of 210 by 50.
    rect->setSizeDelta(labelRect->sizeDelta() + eng::Vec2{kBackgroundMargin, kBackgroundMargin});
}

void Toast::finish() {
    object().setActive(false);
    // With the cache gone the cast gives null and the hand-back is skipped, but the callback still
    // runs.
    if (auto* cache = dynamic_cast<IToastCache*>(cache_.get())) cache->backToCache(object());
    // Taken out first: the callback may show the next toast on this very object.
    std::function<void()> done = std::exchange(onComplete_, nullptr);
    if (done) done();
}

void Toast::readFields(const eng::FieldReader& fields) {
    eng::readField(fields, object(), "startPosition", startPosition);
}

} // namespace tap
