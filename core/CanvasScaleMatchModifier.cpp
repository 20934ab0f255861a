#include "core/CanvasScaleMatchModifier.h"

#include "engine/Engine.h"
#include "engine/FieldValues.h"
#include "engine/Input.h"
#include "engine/UiSystem.h"

namespace tap {

eng::Vec2 CanvasScaleMatchModifier::GetScreenSize() {
    eng::Engine* engine = eng::Engine::current();
    if (!engine) return {0, 0};
    const eng::Input& input = engine->input();
    return {static_cast<float>(input.screenWidth()), static_cast<float>(input.screenHeight())};
}

void CanvasScaleMatchModifier::ApplyMatch() {
    const eng::Vec2 size = GetScreenSize();
    // A window not yet sized has nothing to fit.
    if (size.x <= 0 || size.y <= 0) return;
    if (size.x == lastWidth) return;
    lastWidth = size.x;
    // Kept in float on purpose: on exactly 9:16 the two sides come out equal, so a phone
    // keeps matching its width.
    const float fittedHeight = size.y * referenceSize.x / size.x;
    const float match = referenceSize.y > fittedHeight ? 1.0f : 0.0f;
    if (eng::CanvasScaler* s = scaler.get()) s->setMatch(match);
    eng::ui(engine()).forceLayout();
}

void CanvasScaleMatchModifier::readFields(const eng::FieldReader& fields) {
    eng::readField(fields, object(), "referenceSize", referenceSize);
}

void CanvasScaleMatchModifier::onWake() {
    scaler = get<eng::CanvasScaler>();
    ApplyMatch();
}

} // namespace tap
