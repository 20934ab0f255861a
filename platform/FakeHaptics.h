#pragma once
#include "platform/Haptics.h"

#include <string>
#include <vector>

namespace platform {

// Haptics for tests: what would have vibrated, in order ("medium", "heavy", "failure",
// "stop"); nothing while switched off, except stop.
class FakeHaptics : public Haptics {
public:
    const std::vector<std::string>& pulses() const { return pulses_; }
    void clear() { pulses_.clear(); }

    void setEnabled(bool on) override { enabled_ = on; }
    bool enabled() const override { return enabled_; }
    void impact(HapticImpact strength) override;
    void failurePattern() override;
    void stop() override { pulses_.push_back("stop"); }

private:
    bool enabled_ = true;
    std::vector<std::string> pulses_;
};

} // namespace platform
