/*
 * Appends one word per impact or failure pattern to the list tests read, and nothing while haptics
 * are switched off.
 */
#include "platform/FakeHaptics.h"

namespace platform {

void FakeHaptics::impact(HapticImpact strength) {
    if (!enabled_) return;
    switch (strength) {
    case HapticImpact::Light: pulses_.push_back("light"); break;
    case HapticImpact::Medium: pulses_.push_back("medium"); break;
    case HapticImpact::Heavy: pulses_.push_back("heavy"); break;
    }
}

void FakeHaptics::failurePattern() {
    if (enabled_) pulses_.push_back("failure");
}

} // namespace platform
