/*
 * Connects to the button on its own object at start and answers each click with a sound and an
 * optional haptic pulse.
 */
#include "core/ButtonController.h"

#include "core/AudioManager2.h"
#include "core/SettingController.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "platform/Haptics.h"

namespace tap {

void ButtonController::onStart() {
    if (auto* button = get<eng::Button>()) button->clicked().connect(this, &ButtonController::OnClick);
}

void ButtonController::OnClick() {
    if (AudioManager2* audio = AudioManager2::Instance()) audio->PlaySFX("clickText", "", -1);
    // Tested after the sound has been requested, so switching vibration off leaves the click
    // audible.
    if (!SettingController::isVibration()) return;
    if (auto* haptics = engine().services().get<platform::Haptics>()) haptics->impact(platform::HapticImpact::Medium);
}

} // namespace tap
