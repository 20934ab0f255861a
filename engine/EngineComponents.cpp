/*
 * Registers the engine's component types by calling each type's own registration, adding two by
 * name here and leaving the UI ones to registerUiTypes.
 */
#include "engine/EngineComponents.h"

#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/ClipPlayer.h"
#include "engine/Collider.h"
#include "engine/ComponentTypes.h"
#include "engine/ParticleSystem.h"
#include "engine/SpriteRenderer.h"
#include "engine/UiSystem.h"

namespace eng {

void registerEngineComponents() {
    // The static initialiser runs once, so repeated calls do nothing.
    static const bool registered = [] {
        SpriteRenderer::registerType();
        Camera::registerType();
        Collider::registerType();
        ParticleSystem::registerType();
        ComponentTypes::add<Animator>("Animator");
        ComponentTypes::add<ClipPlayer>("ClipPlayer");
        registerUiTypes();
        return true;
    }();
    (void)registered;
}

} // namespace eng
