#pragma once

namespace platform {

enum class HapticImpact { Light, Medium, Heavy };

// Vibration feedback. While switched off, impacts and patterns do nothing.
class Haptics {
public:
    virtual ~Haptics() = default;

    virtual void setEnabled(bool on) = 0;
    virtual bool enabled() const = 0;
    virtual void impact(HapticImpact strength) = 0;
    // The pattern played when a song is lost.
    virtual void failurePattern() = 0;
    // Stops any continuous pattern.
    virtual void stop() = 0;
};

} // namespace platform
