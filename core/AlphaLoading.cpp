/*
 * Keeps one overlay registered and drives its two fades. Instance hands out the live overlay or
 * copies a new one, StartLoading fades the background in, and EndLoading fades it out and starts
 * the routine that destroys the object. The per-frame step moves the fake progress on and ends an
 * overlay that has stayed longer than maxTimeDestroy.
 */
#include "core/AlphaLoading.h"

#include "core/OverlayCopy.h"
#include "engine/Engine.h"
#include "engine/FieldReader.h"
#include "engine/FieldValues.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/TweenUiKinds.h"
#include "engine/Tweens.h"

namespace tap {
namespace {

// How long the overlay takes to fade out when it ends itself.
constexpr float kSelfEndSeconds = 0.5f;

} // namespace

// An overlay queued for destruction can still be reached through the reference, so it counts as
// gone here; otherwise Instance could hand out one that is about to vanish.
AlphaLoading* AlphaLoading::live() {
    AlphaLoading* registered = instance_.get();
    return registered && !registered->object().destroyQueued() ? registered : nullptr;
}

AlphaLoading* AlphaLoading::Instance() {
    if (AlphaLoading* overlay = live()) return overlay;
    instance_ = copyOverlay<AlphaLoading>("AlphaLoadingCanvas");
    return instance_.get();
}

// A copy made while a scene is built is registered by Instance before it wakes.
void AlphaLoading::onWake() {
    if (AlphaLoading* registered = live(); registered && registered != this) {
        engine().destroy(&object());
        return;
    }
    instance_ = this;
}

void AlphaLoading::onStart() { reset(); }

void AlphaLoading::onStep() {
    progress_.tick(engine().random());
    if (!progress_.customText) writeLabel(progress_.text());
    elapsed_ += engine().time().dt();
    // elapsed_ keeps growing during the fade-out, so without the ending_ test every later frame
    // would start another end.
    if (elapsed_ > maxTimeDestroy && !ending_) EndLoading(kSelfEndSeconds);
}

void AlphaLoading::StartLoading(float seconds) {
    // Stopping the routines cancels the pending removeAfter, which would otherwise destroy the
    // overlay in the middle of the new wait.
    if (ending_) {
        stopAllRoutines();
        ending_ = false;
        progress_.progress = 0;
        progress_.customText = false;
    }
    // The alpha goes back to 0 first, so the fade-in starts from a clear background.
    reset();
    fade(1, seconds);
}

void AlphaLoading::EndLoading(float seconds) {
    fade(0, seconds);
    progress_.progress = 100;
    ending_ = true;
    startRoutine(removeAfter(seconds));
}

void AlphaLoading::ShowCustomLoadingText(const std::string& text) {
    progress_.customText = true;
    writeLabel(text);
}

void AlphaLoading::reset() {
    writeLabel(progress_.text());
    elapsed_ = 0;
    if (eng::Image* image = bg.get()) image->setAlpha(0);
}

// One fade at a time, so a fade-out never finishes after a new fade-in.
void AlphaLoading::fade(float alpha, float seconds) {
    fade_.kill();
    if (eng::Image* image = bg.get()) fade_ = eng::tweens(engine()).play(eng::fadeTo(*image, alpha, seconds));
}

eng::Routine AlphaLoading::removeAfter(float seconds) {
    co_await eng::seconds(seconds);
    engine().destroy(&object());
}

void AlphaLoading::writeLabel(const std::string& text) {
    if (eng::Text* label = loadingText.get()) label->setText(text);
}

void AlphaLoading::readFields(const eng::FieldReader& fields) {
    eng::readField(fields, object(), "maxTimeDestroy", maxTimeDestroy);
    loadingText = fields.ref<eng::Text>("loadingText");
    bg = fields.ref<eng::Image>("bg");
}

} // namespace tap
