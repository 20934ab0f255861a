#pragma once
#include "tools/demo/SongBuffer.h"

#include "engine/Random.h"

#include <array>
#include <cstdint>

namespace demo {

// The band's sounds, each written into a buffer at a time in seconds. The noise of the
// drums comes from a seeded source, so a song sounds the same every time it is made.
class SongInstruments {
public:
    explicit SongInstruments(std::uint32_t seed) : noise_(seed) {}

    void kick(SongBuffer& out, double time, float gain);
    void snare(SongBuffer& out, double time, float gain);
    void hat(SongBuffer& out, double time, float gain, bool open);
    void crash(SongBuffer& out, double time, float gain);
    // A plucked, filtered bass note of `seconds`, `pitch` a MIDI number.
    void bass(SongBuffer& out, double time, double seconds, int pitch, float gain);
    // A soft sustained chord of detuned saws, spread left and right.
    void pad(SongBuffer& out, double time, double seconds, const std::array<int, 3>& pitches, float gain);
    // A bell-like plucked note for arpeggios.
    void bell(SongBuffer& out, double time, int pitch, float gain, float pan);

    static double frequencyOf(double pitch);

private:
    float white() { return static_cast<float>(noise_.value01() * 2 - 1); }

    eng::Random noise_;
};

} // namespace demo
