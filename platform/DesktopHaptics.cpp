/*
 * Stands in for vibration by logging calls when `logEach_` is set; pulses are also subject to
 * `enabled_`.
 */
#include "platform/DesktopHaptics.h"

#include "engine/Log.h"

namespace platform {
namespace {

const char* strengthName(HapticImpact strength) {
    switch (strength) {
    case HapticImpact::Light: return "light";
    case HapticImpact::Medium: return "medium";
    case HapticImpact::Heavy: return "heavy";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

} // namespace

void DesktopHaptics::impact(HapticImpact strength) {
    if (enabled_ && logEach_) eng::Log::info("Haptics: {} impact", strengthName(strength));
}

void DesktopHaptics::failurePattern() {
    if (enabled_ && logEach_) eng::Log::info("Haptics: failure pattern");
}

void DesktopHaptics::stop() {
    // Unlike the pulses, a stop is logged even while haptics are disabled.
    if (logEach_) eng::Log::info("Haptics: stop");
}

} // namespace platform
