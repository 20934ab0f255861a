#pragma once
#include "platform/Haptics.h"

namespace platform {

// The desktop has nothing to vibrate. When `logEach` is set (development runs) each pulse is
// logged; otherwise they pass silently, since the battle sends one per hit.
class DesktopHaptics : public Haptics {
public:
    explicit DesktopHaptics(bool logEach) : logEach_(logEach) {}

    void setEnabled(bool on) override { enabled_ = on; }
    bool enabled() const override { return enabled_; }
    void impact(HapticImpact strength) override;
    void failurePattern() override;
    void stop() override;

private:
    bool logEach_;
    bool enabled_ = true;
};

} // namespace platform
