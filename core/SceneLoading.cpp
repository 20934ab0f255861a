/*
 * Drives a loading overlay whose label is rewritten each frame from progress_ until a caller puts
 * its own text there. Instance hands out the registered overlay or copies a new one, StartLoading
 * resets and shows it, and EndLoading starts the hide routine, which waits animTime before
 * switching bg and content off. The customText flag is shared between these calls: StartLoading
 * clears it, so custom text has to be set after StartLoading, not before.
 */
#include "core/SceneLoading.h"

#include "core/OverlayCopy.h"
#include "engine/Engine.h"
#include "engine/FieldReader.h"
#include "engine/FieldValues.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Text.h"

namespace tap {

SceneLoading* SceneLoading::Instance() {
    if (SceneLoading* live = instance_.get()) return live;
    // A failed copy leaves instance_ empty, so the next call tries again.
    instance_ = copyOverlay<SceneLoading>("SceneLoadingCanvas");
    return instance_.get();
}

// A second overlay (one placed in a scene) stays, but is not the one callers reach.
void SceneLoading::onWake() {
    if (!instance_) instance_ = this;
}

void SceneLoading::onStart() { writeLabel(progress_.text()); }

void SceneLoading::onStep() {
    progress_.tick(engine().random());
    // Progress goes on ticking under custom text; only the label write is held back.
    if (!progress_.customText) writeLabel(progress_.text());
}

void SceneLoading::StartLoading() {
    // A hide still waiting from the last load would hide this one.
    stopAllRoutines();
    progress_.progress = 0;
    progress_.customText = false;
    writeLabel(progress_.text());
    setShown(true);
    if (eng::Image* image = loadingImage.get(); image && !loadingSprites.empty()) {
        // The upper bound has to be exclusive: with three sprites this is range(0, 3), and the
        // index must come out as 0, 1 or 2.
        const int pick = engine().random().range(0, static_cast<int>(loadingSprites.size()));
        image->setSprite(loadingSprites[static_cast<std::size_t>(pick)]);
    }
}

// The label turns to 100% on the next frame's step, while the hide runs.
void SceneLoading::EndLoading() {
    progress_.progress = 100;
    startRoutine(hide());
}

void SceneLoading::ShowCustomLoadingText(const std::string& text) {
    progress_.customText = true;
    writeLabel(text);
}

eng::Routine SceneLoading::hide() {
    if (!onHide.empty()) {
        onHide.invoke();
        eng::Log::info("On hide sceneloading");
    }
    co_await eng::seconds(animTime);
    setShown(false);
}

void SceneLoading::setShown(bool shown) {
    if (eng::SceneObject* o = bg.get()) o->setActive(shown);
    if (eng::SceneObject* o = content.get()) o->setActive(shown);
}

void SceneLoading::writeLabel(const std::string& text) {
    if (eng::Text* label = loadingText.get()) label->setText(text);
}

void SceneLoading::readFields(const eng::FieldReader& fields) {
    loadingText = fields.ref<eng::Text>("loadingText");
    bg = fields.ref<eng::SceneObject>("bg");
    content = fields.ref<eng::SceneObject>("content");
    fields.events("onHide", onHide);
    eng::readField(fields, object(), "animTime", animTime);
    loadingImage = fields.ref<eng::Image>("loadingImage");
    eng::readField(fields, object(), "loadingSprites", loadingSprites);
}

} // namespace tap
